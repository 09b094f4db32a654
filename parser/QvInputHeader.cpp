// The header line of a VRML 1.0 ascii file.
#include <cstring>

#include "QvCharacterClass.h"
#include "QvInput.h"

using QvCharacterClass::isControl;

namespace {

const char knownHeader[] = "#VRML V1.0 ascii";
const float knownHeaderVersion = 1.0f;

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
    if (text && std::strncmp(text, knownHeader, sizeof knownHeader - 1) == 0)
        return knownHeaderVersion;
    return 0.0f;
}
