#include "QvString.h"

#include <cstring>

QvString::QvString() : text(inlineStorage), capacity(0) { inlineStorage[0] = '\0'; }

QvString::QvString(const char *s) : QvString() { *this = s; }

QvString::QvString(const QvString &other) : QvString() { *this = other.text; }

QvString::~QvString() { releaseHeap(); }

void QvString::releaseHeap() {
    if (text != inlineStorage) delete[] text;
    text = inlineStorage;
    capacity = 0;
}

bool QvString::ownsPointer(const char *p) const {
    // Compared as integers: relational comparison of unrelated pointers is
    // unspecified.
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(text);
    const std::uintptr_t size = isInline() ? inlineSize : static_cast<std::uintptr_t>(capacity);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
    return at >= begin && at < begin + size;
}

QvString &QvString::operator=(const char *s) {
    if (text == nullptr) text = inlineStorage;
    if (s == nullptr) s = "";
    if (ownsPointer(s)) {
        // The source would be overwritten (or released) by the copy.
        QvString copy(s);
        return *this = copy.text;
    }
    const size_t size = std::strlen(s) + 1;
    if (size < static_cast<size_t>(inlineSize)) {
        releaseHeap();
    } else if (isInline() || static_cast<size_t>(capacity) < size) {
        releaseHeap();
        text = new char[size];
        capacity = static_cast<int>(size);
    }
    std::memcpy(text, s, size);
    return *this;
}

QvString &QvString::operator=(const QvString &other) { return *this = other.text; }

void QvString::expand(int n) {
    const int needed = getLength() + n + 1;
    if (isInline() ? needed < inlineSize : capacity >= needed) return;
    char *block = new char[needed];
    std::strcpy(block, text);
    releaseHeap();
    text = block;
    capacity = needed;
}

QvString &QvString::operator+=(const char *s) {
    if (s == nullptr) return *this;
    if (ownsPointer(s)) {
        // expand may release the block s points into.
        QvString copy(s);
        return *this += copy.text;
    }
    const int length = getLength();
    const size_t added = std::strlen(s);
    expand(static_cast<int>(added));
    std::memcpy(text + length, s, added + 1);
    return *this;
}

int QvString::getLength() const { return static_cast<int>(std::strlen(text)); }

void QvString::makeEmpty(int freeOld) {
    // The block is released whatever freeOld says: returning to the inline
    // buffer while keeping it would lose it.
    (void)freeOld;
    releaseHeap();
    inlineStorage[0] = '\0';
}

bool QvString::operator==(const char *s) const { return std::strcmp(text, s ? s : "") == 0; }

uint32_t QvString::hash(const char *s) {
    uint32_t h = 0;
    int shift = 0;
    for (; *s; s++) {
        // Each byte enters with its sign: bytes above 0x7F set the high bits.
        const uint32_t byte =
            static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*s)));
        h ^= byte << shift;
        shift += 5;
        if (shift > 24) shift -= 24;
    }
    return h;
}
