#ifndef QV_STRING_H
#define QV_STRING_H

#include <cstdint>

#include "ZylVrmlExport.h"

// Growable, NUL-terminated string of the parser. Texts of up to 30
// characters live in the object itself; longer ones in a heap block of
// exactly length + 1 bytes, which later assignments reuse while it is large
// enough and never shrink.
class ZYL_VRML_API QvString {
public:
    static constexpr int inlineSize = 32;

    QvString();
    QvString(const char *s);
    QvString(const QvString &other);
    ~QvString();

    // Both assignments accept a text that points into this string's own
    // storage (for example getString() + 3).
    QvString &operator=(const char *s);
    QvString &operator=(const QvString &other);

    // Appends s (which may also point into this string's own text).
    QvString &operator+=(const char *s);

    const char *getString() const { return text; }
    int getLength() const;
    bool operator!() const { return text[0] == '\0'; }

    // Empties the string and returns it to inline storage; the heap block is
    // released only when freeOld is nonzero.
    void makeEmpty(int freeOld = 1);

    bool operator==(const char *s) const;
    bool operator!=(const char *s) const { return !(*this == s); }

    // The parser's string hash: each byte, sign-extended, shifted left by
    // 0, 5, 10, 15, 20, 1, 6, ... bits and XORed in.
    static uint32_t hash(const char *s);
    uint32_t hash() const { return hash(text); }

    // Storage inspection: true while the text is in the inline buffer, and
    // the size of the heap block (0 while inline).
    bool isInline() const { return text == inlineStorage; }
    int getCapacity() const { return isInline() ? 0 : capacity; }

private:
    // Makes room for n more characters.
    void expand(int n);
    // True when p points into the storage currently in use.
    bool ownsPointer(const char *p) const;
    void releaseHeap();

    char *text;
    int capacity;
    char inlineStorage[inlineSize];
};

#endif
