/*
 * Turns the render command's arguments into the fields of ZylRenderOptions. Parse registers one
 * handler for each option on a local parser; a handler converts its text and stores it directly in
 * this object, or explains the refusal in `why` and returns false. The two names left over become
 * input and output. As values are stored while parsing goes on, the fields are meant to be used
 * only after the outcome Parsed.
 */
#include "ZylRenderOptions.h"

#include "ZylImportOptions.h"

#include <cctype>
#include <cstdlib>

namespace {

// A decimal number of 1 to 5 digits, nothing else.
bool ReadSide(const std::string &text, int &value) {
    // Five digits reach 99999 at most, so atoi cannot overflow an int. Signs and spaces fail the
    // digit test below.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (!isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(text.c_str());
    return true;
}

bool ReadSize(const std::string &text, int &width, int &height) {
    // Splits at the first x: "800x600" gives 800 and 600, while "800x" fails on its empty half and
    // "8x6x4" on the second x in "6x4".
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // The range tests come last, so they compare only values that both reads have set.
    return ReadSide(text.substr(0, x), width) && ReadSide(text.substr(x + 1), height) &&
           width >= 1 && height >= 1 && width <= ZylOffscreenRenderer::MaxSize &&
           height <= ZylOffscreenRenderer::MaxSize;
}

bool ReadColor(const std::string &text, unsigned char rgb[3]) {
    // With the length and digit tests passed, strtoul sees no sign, space or 0x prefix, and the
    // value fits in 24 bits.
    if (text.size() != 6) return false;
    for (char c : text)
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    // Each cast keeps the low byte: FF8000 gives 255, then 128 out of FF80, then 0.
    rgb[0] = static_cast<unsigned char>(value >> 16);
    rgb[1] = static_cast<unsigned char>(value >> 8);
    rgb[2] = static_cast<unsigned char>(value);
    return true;
}

}  // namespace

ZylOptionParser::Outcome ZylRenderOptions::Parse(int argc, const char *const *argv,
                                                 std::string &error) {
    ZylOptionParser parser;
    // The import's options share this parser, so they may be mixed with the render options on the
    // command line.
    ZylAddImportOptions(parser, import);
    parser.AddFlag("--edges", [this] { settings.edges = true; });
    parser.AddValue("--size", [this](const std::string &value, std::string &why) {
        if (ReadSize(value, settings.width, settings.height)) return true;
        why = "--size wants WIDTHxHEIGHT, each 1 to " +
              std::to_string(ZylOffscreenRenderer::MaxSize) + ", not \"" + value + "\"";
        return false;
    });
    parser.AddValue("--view", [this](const std::string &value, std::string &why) {
        if (ZylRenderCamera::ViewFromName(value, view)) return true;
        why = "--view wants iso, front, back, left, right, top, bottom or file, not \"" + value +
              "\"";
        return false;
    });
    parser.AddValue("--up", [this](const std::string &value, std::string &why) {
        if (value == "y" || value == "z") {
            up = value == "y" ? ZylRenderUp::Y : ZylRenderUp::Z;
            return true;
        }
        why = "--up wants y or z, not \"" + value + "\"";
        return false;
    });
    parser.AddValue("--aa", [this](const std::string &value, std::string &why) {
        // One character is compared, which works while MaxSamples is at most 9; "4" is stored as
        // 4, and "04" is refused for its length.
        if (value.size() == 1 && value[0] >= '1' &&
            value[0] <= '0' + ZylOffscreenRenderer::MaxSamples) {
            settings.samples = value[0] - '0';
            return true;
        }
        why = "--aa wants 1 to " + std::to_string(ZylOffscreenRenderer::MaxSamples) + ", not \"" +
              value + "\"";
        return false;
    });
    parser.AddValue("--background", [this](const std::string &value, std::string &why) {
        if (ReadColor(value, settings.background)) return true;
        why = "--background wants six hexadecimal digits RRGGBB, not \"" + value + "\"";
        return false;
    });
    parser.AddValue("--max-visits", [this](const std::string &value, std::string &why) {
        return ZylReadCount("--max-visits", value, 1, kZylLargestCount, walkBudget, why);
    });
    parser.AddValue("--max-drawn", [this](const std::string &value, std::string &why) {
        return ZylReadCount("--max-drawn", value, 1, kZylLargestCount, maxDrawn, why);
    });
    std::vector<std::string> files;
    const ZylOptionParser::Outcome outcome = parser.Parse(argc, argv, files, error);
    // Help and refusals leave before the names are counted, so asking for help needs no files.
    if (outcome != ZylOptionParser::Outcome::Parsed) return outcome;
    if (files.size() != 2) {
        // With three or more names, the message quotes the third, the first one too many.
        error = files.empty()       ? "no input file given"
                : files.size() == 1 ? "no output file given"
                                    : "unexpected argument \"" + files[2] + "\"";
        return ZylOptionParser::Outcome::Refused;
    }
    input = files[0];
    output = files[1];
    return outcome;
}
