// The word tokens: identifiers and quoted or bare strings.
#include <string>

#include "QvCharacterClass.h"
#include "QvInput.h"
#include "QvName.h"

using QvCharacterClass::isSpace;

int QvInput::read(QvName &name, int validIdent) {
    // Without validIdent, whatever the string reader accepts becomes the name, a quoted token
    // included.
    if (!validIdent) {
        QvString token;
        if (!read(token)) return 0;
        name = QvName(token);
        return 1;
    }
    skipWhiteSpace();
    static const int maxIdentifier = 255;
    char text[maxIdentifier + 1];
    int length = 0;
    char c;
    // A first character that cannot start an identifier is put back and leaves an empty name,
    // still with result 1.
    if (get(c) && QvName::isIdentStartChar(c)) {
        text[length++] = c;
        // Characters beyond the limit are consumed and dropped.
        while (get(c) && QvName::isIdentChar(c))
            if (length < maxIdentifier) text[length++] = c;
    }
    putBack(c);
    text[length] = '\0';
    name = QvName(text);
    return 1;
}

void QvInput::appendQuotedRun(std::string &text) {
    // Characters put back precede those in the buffer, so while one is pending get has to deliver
    // it first.
    if (pushbackIndex >= 0) return;
    const int start = bufferPos;
    int pos = start;
    const int end = bufferCount;
    while (pos < end) {
        const char c = buffer[pos];
        // The stopping character stays unread, so that the get in read handles the closing quote,
        // the escape or the line count.
        if (c == '"' || c == '\\' || c == '\n' || c == endMarker) break;
        pos++;
    }
    text.append(buffer + start, static_cast<size_t>(pos - start));
    bufferPos = pos;
}

int QvInput::read(QvString &s) {
    skipWhiteSpace();
    s.makeEmpty(1);
    char c;
    if (!get(c)) return 0;
    // Gathered whole and assigned once: appending piece by piece to an
    // exactly sized block would copy a long token over and over.
    std::string text;
    if (c == '"') {
        for (;;) {
            appendQuotedRun(text);
            if (text.size() > maxStringBytes) break;
            if (!get(c) || c == '"') break;
            if (c == '\\') {
                char next;
                // The backslash is dropped only before a quote. Otherwise it is kept and the next
                // character is examined afresh, so \\" yields \" and the string goes on.
                if (get(next) && next == '"') {
                    text += '"';
                    continue;
                }
                putBack(next);
            } else if (c == '\n') {
                lineNumber++;
            }
            text += c;
        }
    } else {
        putBack(c);
        while (text.size() <= maxStringBytes && get(c) && !isSpace(c) && c != ',' && c != ']')
            text += c;
        // Past the limit the loop ends before another get, so c is already in text and putting it
        // back would duplicate it.
        if (text.size() <= maxStringBytes) putBack(c);
    }
    if (text.size() > maxStringBytes) {
        QvPostReadError(this, "String longer than %zu bytes", maxStringBytes);
        stopReading();
        return 0;
    }
    s = text.c_str();
    return 1;
}
