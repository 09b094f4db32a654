// The scanning of integer and real texts, in the buffer itself where it can;
// QvNumberConversion turns the texts into values.
#include <cstdint>

#include "QvCharacterClass.h"
#include "QvInput.h"
#include "QvNumberConversion.h"

using namespace QvCharacterClass;
using namespace QvNumberConversion;

// Copies a run of characters of one class. While no pushed-back text is
// pending the run is scanned in the buffer itself; get is used only to
// refill at the end of a block and for pushed-back text. The result is the
// same as taking every character with get and putting back the first one
// outside the class.
template <bool (*inClass)(char)>
int QvInput::readRun(char *buf, int room) {
    int count = 0;
    for (;;) {
        if (pushbackIndex < 0) {
            int pos = bufferPos;
            const int end = bufferCount;
            while (pos < end && inClass(buffer[pos])) {
                if (count < room) buf[count] = buffer[pos];
                if (count <= room) count++;  // room + 1 means "too long"
                pos++;
            }
            if (pos < end) {
                // get would have consumed the marker (it cannot be put back).
                if (buffer[pos] == endMarker) pos++;
                bufferPos = pos;
                return count;
            }
            bufferPos = pos;
        }
        char c;
        if (!get(c)) return count;
        if (!inClass(c)) {
            putBack(c);
            return count;
        }
        if (count < room) buf[count] = c;
        if (count <= room) count++;
    }
}

int QvInput::readDigits(char *buf, int room) { return readRun<isDigit>(buf, room); }

int QvInput::readHexDigits(char *buf, int room) { return readRun<isHexDigit>(buf, room); }

int QvInput::readUnsignedIntegerString(char *buf, int room) {
    if (room < 3) return 0;
    char c;
    if (!get(c)) return 0;
    int length;
    if (c == '0') {
        buf[0] = '0';
        length = 1;
        if (get(c) && c == 'x') {
            buf[length++] = 'x';
            const int digits = readHexDigits(buf + length, room - length);
            if (digits < 1 || digits > room - length) return 0;
            length += digits;
        } else {
            putBack(c);
            const int digits = readDigits(buf + length, room - length);
            if (digits > room - length) return 0;
            length += digits;
        }
    } else {
        putBack(c);
        length = readDigits(buf, room);
        if (length < 1 || length > room) return 0;
    }
    buf[length] = '\0';
    return 1;
}

// The common numbers, read in the buffer itself when the whole text and the
// character after it are there. Anything else (hexadecimal, octal, long or
// malformed numbers, pushed-back text, the end of a block, a 0xFF byte)
// declines, consuming nothing, and the character-wise reader takes over;
// what both accept they read the same way.
// Inlined into its one caller: the call would cost about as much as a
// short number.
__attribute__((always_inline)) inline int QvInput::readIntegerInBuffer(long &l) {
    if (pushbackIndex >= 0 || bufferCount - bufferPos < numberTextSize + 8) return 0;
    const char *const start = buffer + bufferPos;
    const char *p = start;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    long value = 0;
    if (*p == '0') {
        p++;  // a lone zero; any digit or x after it is octal or hexadecimal
        if (isDigit(*p) || *p == 'x') return 0;
    } else {
        // At most 18 decimal digits: the value cannot overflow. The value
        // is gathered during the scan, so the text is looked at once.
        const char *const digits = p;
        while (isDigit(*p) && p - digits < 18) value = value * 10 + (*p++ - '0');
        if (p == digits || isDigit(*p)) return 0;
    }
    if (*p == endMarker) return 0;
    l = negative ? -value : value;
    bufferPos += static_cast<int>(p - start);
    return 1;
}

namespace {

// Significant digits gathered into the mantissa of the quick conversion;
// 19 decimal digits always fit in 64 bits.
const int maxMantissaDigits = 19;

}  // namespace

// Inlined into its one caller: the call would cost about as much as a
// short number.
__attribute__((always_inline)) inline int QvInput::readRealInBuffer(double &d) {
    if (pushbackIndex >= 0 || bufferCount - bufferPos < numberTextSize + 8) return 0;
    const char *const start = buffer + bufferPos;
    // Scanning stops at limit; the few characters looked at beyond it are
    // still inside the block.
    const char *const limit = start + numberTextSize;
    const char *p = start;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;

    // While scanning, the digits are gathered as an integer mantissa with a
    // decimal exponent, for the quick conversion below. Leading zeros do not
    // count as significant; a digit beyond maxMantissaDigits marks the
    // mantissa inexact.
    uint64_t mantissa = 0;
    int significant = 0, fractionDigits = 0;
    bool inexact = false;
    auto gather = [&](char digit) {
        if (significant < maxMantissaDigits) {
            mantissa = mantissa * 10 + static_cast<unsigned>(digit - '0');
            significant += mantissa != 0;
            return true;
        }
        inexact = true;
        return false;
    };

    const char *q = p;
    while (p < limit && isDigit(*p)) gather(*p++);
    bool anyDigits = p != q;
    if (*p == '.') {
        q = ++p;
        while (p < limit && isDigit(*p)) fractionDigits += gather(*p++);
        anyDigits = anyDigits || p != q;
    }
    if (!anyDigits) return 0;
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        p++;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') p++;
        q = p;
        while (p < limit && isDigit(*p)) {
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
            p++;
        }
        if (p == q) return 0;
        if (negativeExponent) exponent = -exponent;
    }
    const int length = static_cast<int>(p - start);
    if (length > numberTextSize - 1 || *p == endMarker) return 0;

    // The quick conversion where the gathered digits are exact; anything else
    // takes the general one.
    if (inexact || !quickReal(mantissa, exponent - fractionDigits, negative, d))
        d = toReal(start, length);
    bufferPos += length;
    return 1;
}

int QvInput::readInteger(long &l) {
    if (readIntegerInBuffer(l)) return 1;
    char text[numberTextSize];
    int length = 0;
    char c;
    if (get(c) && (c == '-' || c == '+'))
        text[length++] = c;
    else
        putBack(c);
    if (!readUnsignedIntegerString(text + length, numberTextSize - 1 - length)) return 0;
    l = toSignedInteger(text);
    return 1;
}

int QvInput::readUnsignedInteger(unsigned long &l) {
    char text[numberTextSize];
    if (!readUnsignedIntegerString(text, numberTextSize - 1)) return 0;
    l = toUnsignedInteger(text);
    return 1;
}

int QvInput::readReal(double &d) {
    if (readRealInBuffer(d)) return 1;
    static const int room = numberTextSize - 1;
    char text[numberTextSize];
    int length = 0;
    char c;
    if (get(c) && (c == '-' || c == '+'))
        text[length++] = c;
    else
        putBack(c);

    const int integerDigits = readDigits(text + length, room - length);
    if (integerDigits > room - length) return 0;
    length += integerDigits;

    int fractionDigits = 0;
    if (get(c) && c == '.') {
        if (length >= room) return 0;
        text[length++] = '.';
        fractionDigits = readDigits(text + length, room - length);
        if (fractionDigits > room - length) return 0;
        length += fractionDigits;
    } else {
        putBack(c);
    }
    if (integerDigits == 0 && fractionDigits == 0) return 0;

    // One look at the next character stands for the test of "e", then "E".
    if (get(c) && (c == 'e' || c == 'E')) {
        if (length >= room) return 0;
        text[length++] = c;
        if (get(c) && c == '-') {
            text[length++] = c;
        } else {
            putBack(c);
            if (readChar(c, '+')) text[length++] = c;
        }
        if (length > room) return 0;
        const int exponentDigits = readDigits(text + length, room - length);
        if (exponentDigits < 1 || exponentDigits > room - length) return 0;
        length += exponentDigits;
    } else {
        putBack(c);
    }
    text[length] = '\0';
    d = toReal(text, length);
    return 1;
}

template <class Narrow>
int QvInput::readNarrowSigned(Narrow &value) {
    long l;
    skipWhiteSpace();
    if (!readInteger(l)) return 0;
    value = static_cast<Narrow>(l);
    return 1;
}

template <class Narrow>
int QvInput::readNarrowUnsigned(Narrow &value) {
    unsigned long l;
    skipWhiteSpace();
    if (!readUnsignedInteger(l)) return 0;
    value = static_cast<Narrow>(l);
    return 1;
}

int QvInput::read(long &l) {
    skipWhiteSpace();
    return readInteger(l);
}

int QvInput::read(int &i) { return readNarrowSigned(i); }
int QvInput::read(short &s) { return readNarrowSigned(s); }

int QvInput::read(unsigned long &l) {
    skipWhiteSpace();
    return readUnsignedInteger(l);
}

int QvInput::read(unsigned int &i) { return readNarrowUnsigned(i); }
int QvInput::read(unsigned short &s) { return readNarrowUnsigned(s); }

int QvInput::read(double &d) {
    skipWhiteSpace();
    return readReal(d);
}

int QvInput::read(float &f) {
    double d;
    skipWhiteSpace();
    if (!readReal(d)) return 0;
    f = toFloat(d);
    return 1;
}
