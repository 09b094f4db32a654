// The 64 KiB block buffer over the stream, and push-back of characters and
// of a text.
#include <cstdio>

#include "QvInput.h"

int QvInput::fillBuffer() {
    size_t got = 0;
    if (source)
        got = source->read(buffer, bufferSize);
    else if (file)
        got = std::fread(buffer, 1, bufferSize, file);
    if (got > bufferSize) got = 0;  // a faulty source ends the stream
    bufferPos = 0;
    bufferCount = static_cast<int>(got);
    buffer[got] = '\0';  // the sentinel after the block
    if (got == 0) {
        endOfFile = 1;
        return 0;
    }
    return 1;
}

int QvInput::getSlow(char &c) {
    if (pushbackIndex >= 0) {
        c = pushback.getString()[pushbackIndex++];
        if (c != '\0') return c != endMarker;
        pushback.makeEmpty(1);
        pushbackIndex = -1;
    }
    if (bufferPos >= bufferCount && !fillBuffer()) {
        c = endMarker;
        return 0;
    }
    c = buffer[bufferPos++];
    return c != endMarker;
}

void QvInput::putBack(const char *text) {
    pushback = text;
    pushbackIndex = 0;
}

int QvInput::readChar(char &c, char expected) {
    if (get(c) && c == expected) return 1;
    putBack(c);
    return 0;
}

void QvInput::stopReading() {
    file = nullptr;
    source = nullptr;
    bufferPos = bufferCount = 0;
    buffer[0] = '\0';
    pushback.makeEmpty(1);
    pushbackIndex = -1;
    endOfFile = 1;
    stoppedEarly = true;
}
