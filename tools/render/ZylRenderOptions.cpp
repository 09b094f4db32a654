#include "ZylRenderOptions.h"

#include "ZylImportOptions.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace {

// A decimal number of 1 to 5 digits, nothing else.
bool ReadSide(const std::string &text, int &value) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (!isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(text.c_str());
    return true;
}

bool ReadSize(const std::string &text, int &width, int &height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ReadSide(text.substr(0, x), width) && ReadSide(text.substr(x + 1), height) &&
           width >= 1 && height >= 1 && width <= ZylOffscreenRenderer::MaxSize &&
           height <= ZylOffscreenRenderer::MaxSize;
}

bool ReadColor(const std::string &text, unsigned char rgb[3]) {
    if (text.size() != 6) return false;
    for (char c : text)
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 16);
    rgb[0] = static_cast<unsigned char>(value >> 16);
    rgb[1] = static_cast<unsigned char>(value >> 8);
    rgb[2] = static_cast<unsigned char>(value);
    return true;
}

}  // namespace

bool ZylRenderOptions::Parse(int argc, const char *const *argv, std::string &error) {
    std::set<std::string> seen;
    int files = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            if (files == 2) {
                error = "unexpected argument \"" + arg + "\"";
                return false;
            }
            (files++ == 0 ? input : output) = arg;
            continue;
        }
        const int taken = ZylTakeImportOption(argc, argv, i, import, error);
        if (taken < 0) return false;
        if (taken > 0) continue;
        if (!seen.insert(arg).second) {
            error = arg + " given twice";
            return false;
        }
        if (arg == "--edges") {
            settings.edges = true;
            continue;
        }
        if (arg != "--size" && arg != "--view" && arg != "--background") {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--size" && !ReadSize(value, settings.width, settings.height)) {
            error = "--size wants WIDTHxHEIGHT, each 1 to " +
                    std::to_string(ZylOffscreenRenderer::MaxSize) + ", not \"" + value + "\"";
            return false;
        }
        if (arg == "--view" && !ZylRenderCamera::ViewFromName(value, view)) {
            error = "--view wants iso, front, back, left, right, top, bottom or file, not \"" +
                    value + "\"";
            return false;
        }
        if (arg == "--background" && !ReadColor(value, settings.background)) {
            error = "--background wants six hexadecimal digits RRGGBB, not \"" + value + "\"";
            return false;
        }
    }
    if (files < 2) {
        error = files == 0 ? "no input file given" : "no output file given";
        return false;
    }
    return true;
}
