// White space and comments between the tokens, with line counting.
#include <cstdint>
#include <cstring>

#include "QvCharacterClass.h"
#include "QvInput.h"

using QvCharacterClass::isSpace;

namespace {

const uint64_t eightSpaces = 0x2020202020202020ULL;
const uint64_t eightLineFeeds = 0x0a0a0a0a0a0a0a0aULL;

}  // namespace

// Passes whole groups of eight equal blanks and returns the new position: 20 spaces advance it by
// 16, and the last four, like any mixed group, are left to the caller.
int QvInput::skipBlankRun(int pos, int &lines) const {
    const int end = bufferCount;
    while (end - pos >= 8) {
        uint64_t word;
        // Copied because buffer + pos need not be aligned for a uint64_t.
        std::memcpy(&word, buffer + pos, sizeof word);
        if (word == eightSpaces) {
        } else if (word == eightLineFeeds) {
            lines += 8;
        } else {
            break;
        }
        pos += 8;
    }
    return pos;
}

// Stops in front of the line feed or marker without consuming it, so that the get in skipComment
// meets it.
void QvInput::skipCommentInBuffer() {
    if (pushbackIndex >= 0) return;
    const char *const start = buffer + bufferPos;
    const size_t length = static_cast<size_t>(bufferCount - bufferPos);
    const void *lineFeed = std::memchr(start, '\n', length);
    const size_t before =
        lineFeed ? static_cast<size_t>(static_cast<const char *>(lineFeed) - start) : length;
    // The marker ends a comment as it ends the characters.
    const void *marker = std::memchr(start, endMarker, before);
    bufferPos += static_cast<int>(marker ? static_cast<const char *>(marker) - start : before);
}

void QvInput::skipComment() {
    char c;
    // With a character put back the buffer scan does nothing, and the loop then advances by get
    // alone.
    do skipCommentInBuffer();
    while (get(c) && c != '\n');
    if (c != '\n' && endOfFile)
        QvPostReadError(this, "EOF reached before end of comment");
    else
        lineNumber++;
}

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
        // The line feed ending the comment is counted in there, not by this loop.
        skipComment();
    }
}

// Skips as skipWhiteSpaceSlow does, but hands over the first significant character instead of
// putting it back; 0 means none was left.
int QvInput::readCharSlow(char &c) {
    for (;;) {
        skipBlanksInBuffer();
        if (!get(c)) return 0;
        if (isSpace(c)) {
            if (c == '\n') lineNumber++;
            continue;
        }
        if (c != '#') return 1;
        skipComment();
    }
}
