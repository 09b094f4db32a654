// White space and comments between the tokens, with line counting.
#include "QvCharacterClass.h"
#include "QvInput.h"

using QvCharacterClass::isSpace;

void QvInput::skipWhiteSpaceSlow() {
    char c;
    for (;;) {
        skipBlanksInBuffer();
        if (!get(c)) return;
        if (isSpace(c)) {
            if (c == '\n') lineNumber++;
            continue;
        }
        if (c != '#') {
            putBack(c);
            return;
        }
        while (get(c) && c != '\n') {}
        if (c != '\n' && endOfFile)
            QvPostReadError(this, "EOF reached before end of comment");
        else
            lineNumber++;
    }
}

int QvInput::readCharSlow(char &c) {
    for (;;) {
        skipBlanksInBuffer();
        if (!get(c)) return 0;
        if (isSpace(c)) {
            if (c == '\n') lineNumber++;
            continue;
        }
        if (c != '#') return 1;
        while (get(c) && c != '\n') {}
        if (c != '\n' && endOfFile)
            QvPostReadError(this, "EOF reached before end of comment");
        else
            lineNumber++;
    }
}
