// The header line: VRML 1.0 ascii, or VRML97 (read by its own reader).
#include <cstring>

#include "QvCharacterClass.h"
#include "QvInput.h"

using QvCharacterClass::isControl;

namespace {

struct KnownHeader {
    const char *text;
    float version;
};

const KnownHeader knownHeaders[] = {{"#VRML V1.0 ascii", 1.0f}, {"#VRML V2.0 utf8", 2.0f}};

}  // namespace

int QvInput::checkHeader() {
    headerValid = 0;
    char c;
    if (get(c) && c == '#') {
        static const int maxLine = 255;
        char line[maxLine + 1];
        int length = 0;
        line[length++] = c;
        for (;;) {
            if (length == maxLine) {
                // The rest of an overlong line stays in the input, less
                // this one character.
                if (get(c) && c == '\n') lineNumber++;
                break;
            }
            if (!get(c)) break;
            if (isControl(c)) {
                if (c == '\n') lineNumber++;
                break;
            }
            line[length++] = c;
        }
        line[length] = '\0';
        version = isASCIIHeader(line);
        headerValid = version != 0.0f;
    } else {
        putBack(c);
    }
    if (!headerValid) QvPostReadError(this, "File does not have a valid header string");
    return headerValid;
}

float QvInput::isASCIIHeader(const char *text) {
    if (!text) return 0.0f;
    for (const KnownHeader &known : knownHeaders)
        if (std::strncmp(text, known.text, std::strlen(known.text)) == 0) return known.version;
    return 0.0f;
}
