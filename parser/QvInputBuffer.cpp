// The buffer over the stream (the 64 KiB block, or the window of a long
// list), and push-back of characters and of a text.
#include <cstdio>
#include <cstring>
#include <utility>

#include "QvInput.h"

size_t QvInput::readStream(char *to, size_t size) {
    size_t got = 0;
    if (source) {
        // A source may give less than asked before its end.
        while (got < size) {
            const size_t part = source->read(to + got, size - got);
            if (part == 0 || part > size - got) break;  // a faulty source ends the stream
            got += part;
        }
    } else if (file) {
        got = std::fread(to, 1, size, file);
    }
    streamBytes += static_cast<long long>(got);
    return got;
}

bool QvInput::mayReadAhead() const {
    return bufferCapacity == windowSize && aheadCount == 0 && !streamDrained && (file || source);
}

void QvInput::readAhead() {
    if (!spare) spare.reset(new char[windowFront + windowSize + 1]);
    aheadCount = static_cast<int>(readStream(spare.get() + windowFront, windowSize - windowFront));
    if (aheadCount == 0) streamDrained = true;
}

bool QvInput::refillKeepingRest(bool toWindow) {
    if (pushbackIndex >= 0) return false;
    const int rest = bufferCount > bufferPos ? bufferCount - bufferPos : 0;
    if (aheadCount > 0 && rest <= windowFront) {
        // The windows change places: the rest goes right before the bytes
        // read ahead.
        char *const ahead = spare.get() + windowFront;
        std::memcpy(ahead - rest, buffer + bufferPos, static_cast<size_t>(rest));
        std::swap(window, spare);
        buffer = ahead - rest;
        bufferCapacity = windowSize;
        bufferPos = 0;
        bufferCount = rest + aheadCount;
        buffer[bufferCount] = '\0';
        aheadCount = 0;
        return true;
    }
    // The rest of a refill is shorter than the window's front (the bulk
    // read refills below refillBelow bytes, the character reads at none), so
    // bytes read ahead always take the branch above.
    if (aheadCount > 0 || streamDrained) return false;
    if (toWindow && !window) window.reset(new char[windowFront + windowSize + 1]);
    char *const target = toWindow ? window.get() : buffer;
    const int capacity = toWindow ? windowSize : bufferCapacity;
    if (rest >= capacity) return false;
    std::memmove(target, buffer + bufferPos, static_cast<size_t>(rest));
    const size_t got = readStream(target + rest, static_cast<size_t>(capacity - rest));
    buffer = target;
    bufferCapacity = capacity;
    bufferPos = 0;
    bufferCount = rest + static_cast<int>(got);
    buffer[bufferCount] = '\0';
    if (got == 0) streamDrained = true;
    return got > 0;
}

int QvInput::fillBuffer() {
    if (aheadCount > 0 && pushbackIndex < 0) {
        bufferPos = bufferCount;  // all taken: the windows change places
        if (refillKeepingRest(false)) return 1;
    }
    const size_t got = readStream(buffer, static_cast<size_t>(bufferCapacity));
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
    streamDrained = true;
    aheadCount = 0;
    pushback.makeEmpty(1);
    pushbackIndex = -1;
    endOfFile = 1;
    stoppedEarly = true;
}
