// The scanning of integer and real texts, in the buffer itself where it can;
// QvNumberConversion turns the texts into values.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "QvCharacterClass.h"
#include "QvInput.h"
#include "QvListRounds.h"
#include "QvNumberConversion.h"
#include "QvSkipLog.h"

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

namespace {

// The scans of the common numbers in the buffer itself, shared by the token
// reads and the bulk reading of list elements. Each takes the text at p,
// which has at least QvInput::scanMargin characters of the buffer from p on,
// and returns the end of the number, or null (declining) for anything the
// character-wise reader must handle: hexadecimal, octal, long or malformed
// numbers, and a 0xFF byte right after the number (which get would consume).
// What the scans and the character-wise reader both accept they read alike.
// Digit runs are not bounded in the loops: the buffer's NUL sentinel ends
// them, and a run too long for the number text is declined afterwards.
// The scans are forced inline: a call per number would cost about as much
// as scanning a short one.

// Blanks, their line feeds counted into lines.
__attribute__((always_inline)) inline const char *skipBlanks(const char *p, int &lines) {
    // The space first: it is nearly every blank between numbers.
    while (*p == ' ' || isSpace(*p)) {
        lines += *p == '\n';
        p++;
    }
    return p;
}

// A decimal integer of at most 18 digits, which cannot overflow, or a lone
// zero (any digit or x after a zero makes it octal or hexadecimal).
__attribute__((always_inline)) inline const char *scanInteger(const char *p, long &value) {
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    const char *const digits = p;
    // Wraps (unsigned) on runs of 20 digits or more, which are declined.
    uint64_t magnitude = 0;
    while (isDigit(*p)) magnitude = magnitude * 10 + static_cast<unsigned>(*p++ - '0');
    const ptrdiff_t length = p - digits;
    if (length == 0 || length > 18) return nullptr;
    if (*digits == '0' && (length > 1 || *p == 'x')) return nullptr;
    if (*p == QvInput::endMarker) return nullptr;
    const long number = static_cast<long>(magnitude);
    value = negative ? -number : number;
    return p;
}

// Significant digits that always fit the 64-bit mantissa of the quick
// conversion.
const int maxMantissaDigits = 19;

// A real: sign, digits with an optional point, an optional exponent; at most
// numberTextSize - 1 characters. The digits are gathered as an integer
// mantissa with a decimal exponent for the quick conversion; with more than
// maxMantissaDigits digits (the mantissa may then have wrapped) or beyond the
// exact range the general conversion takes the text. Both round correctly,
// so the value does not depend on which one is used.
__attribute__((always_inline)) inline const char *scanReal(const char *p, double &value) {
    const char *const start = p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    uint64_t mantissa = 0;
    const char *digits = p;
    while (isDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    ptrdiff_t digitCount = p - digits, fractionDigits = 0;
    if (*p == '.') {
        digits = ++p;
        while (isDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        fractionDigits = p - digits;
        digitCount += fractionDigits;
    }
    if (digitCount == 0) return nullptr;
    int exponent = 0;
    if (*p == 'e' || *p == 'E') {
        p++;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') p++;
        digits = p;
        while (isDigit(*p)) {
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
            p++;
        }
        if (p == digits) return nullptr;
        if (negativeExponent) exponent = -exponent;
    }
    const ptrdiff_t length = p - start;
    if (length > QvInput::numberTextSize - 1 || *p == QvInput::endMarker) return nullptr;
    if (digitCount > maxMantissaDigits ||
        !quickReal(mantissa, exponent - static_cast<int>(fractionDigits), negative, value))
        value = toReal(start, static_cast<int>(length));
    return p;
}

// A number of a list as the field keeps it: an int that fits, a float
// nearest to the double.
__attribute__((always_inline)) inline const char *scanListNumber(const char *p, int &value) {
    long number;
    if (!(p = scanInteger(p, number))) return nullptr;
    // One that does not fit is left to the token reads, which refuse it.
    if (number < INT_MIN || number > INT_MAX) return nullptr;
    value = static_cast<int>(number);
    return p;
}

__attribute__((always_inline)) inline const char *scanListNumber(const char *p, long &value) {
    return scanInteger(p, value);
}

__attribute__((always_inline)) inline const char *scanListNumber(const char *p, float &value) {
    double number;
    if ((p = scanReal(p, number))) value = toFloat(number);
    return p;
}

// One value of a list element, the blanks before it included, in the type's
// syntax; p is moved past it only when it is read. Declines a number that
// does not start scanMargin characters before end.
template <class Number>
__attribute__((always_inline)) inline bool scanListValue(const char *&p, const char *end,
                                                         int &lines, Number &value) {
    const char *q = skipBlanks(p, lines);
    if (end - q < QvInput::scanMargin || !(q = scanListNumber(q, value))) return false;
    p = q;
    return true;
}

template <int Size>
__attribute__((always_inline)) inline bool scanListValue(const char *&p, const char *end,
                                                         int &lines, float (&value)[Size]) {
    for (float &component : value)
        if (!scanListValue(p, end, lines, component)) return false;
    return true;
}

}  // namespace

// The token reads take the common numbers in the buffer when the whole text
// and the character after it are there. Inlined into its callers: the call
// would cost about as much as a short number.
template <class Value>
__attribute__((always_inline)) inline int
QvInput::readInBuffer(Value &value, const char *(*scan)(const char *, Value &)) {
    if (pushbackIndex >= 0 || bufferCount - bufferPos < scanMargin) return 0;
    const char *const start = buffer + bufferPos;
    const char *const end = scan(start, value);
    if (!end) return 0;
    bufferPos += static_cast<int>(end - start);
    return 1;
}

namespace {

// The scan of plain list elements in the buffer, one after the other, of
// the bulk reading and of each piece of a parallel round: from p, while an
// element starts before pieceEnd, at most room of them; end is the end of
// the buffer's text. Each element is scanned into a local value and stored
// only when its comma has been seen, so that a declined element leaves the
// storage as the token reads will find it.
template <class Element>
QvListScan scanPlainElements(const char *p, const char *pieceEnd, const char *end, Element *values,
                             int room) {
    int lines = 0, count = 0;
    while (count < room && p < pieceEnd) {
        const char *q = p;
        int elementLines = lines;
        Element value;
        if (!scanListValue(q, end, elementLines, value)) break;
        // Writers mostly put the comma right after the number.
        if (*q != ',') {
            q = skipBlanks(q, elementLines);
            if (*q != ',') break;
        }
        std::memcpy(&values[count], &value, sizeof value);
        p = q + 1;
        lines = elementLines;
        count++;
    }
    return QvListScan{p, count, lines};
}

// An element that stops a scan this close to the end of the buffer's text
// may have been declined for want of text: the buffer is refilled and the
// scan tried again.
const ptrdiff_t refillBelow = 4 * QvInput::scanMargin + 96;

}  // namespace

// The plain elements from the buffer, refilled as the scan reaches its end.
// Long runs go in rounds of pieces on the threads, through the window; the
// elements read, the bytes consumed and the lines counted are the same
// either way (only how much of the stream the buffer holds differs).
//
// A round that ends early at an element of another form (a comment) has
// scanned pieces after it in vain. Then rounds wait until the sequential
// scan has gone a stretch further (doubling while rounds keep ending early),
// so that a list with a comment on every line costs little more than its
// sequential reading.
template <class Element>
int QvInput::readPlainElements(Element *values, int room) {
    static_assert(refillBelow <= windowFront, "a refill's rest goes before the bytes read ahead");
    if (pushbackIndex >= 0) return 0;
    int count = 0;
    long long roundBytes = 0, readBytes = 0;
    const auto consume = [&](const QvListScan &scan) {
        const int stop = static_cast<int>(scan.stop - buffer);
        readBytes += stop - bufferPos;
        bufferPos = stop;
        lineNumber += scan.lines;
        count += scan.count;
    };
    for (;;) {
        const char *const end = buffer + (bufferCount > 0 ? bufferCount : 0);
        const char *const start = buffer + bufferPos;
        const long long here = getBytesConsumed();
        if (listRounds && here >= roundsFrom && end - start >= parallelMinBytes &&
            room - count >= parallelMinRoom) {
            // The window's next stretch is read meanwhile.
            std::function<void()> readNext;
            if (mayReadAhead()) readNext = [this] { readAhead(); };
            const QvListScan round = listRounds->read(
                start, end, values + count, room - count,
                [end](const char *from, const char *pieceEnd, Element *out, int outRoom) {
                    return scanPlainElements(from, pieceEnd, end, out, outRoom);
                },
                readNext);
            roundBytes += static_cast<long long>(listRounds->lastTextBytes());
            consume(round);
            if (round.count > 0) continue;
        }
        const char *const gate = listRounds && roundsFrom > here && roundsFrom - here < end - start
                                     ? start + (roundsFrom - here)
                                     : end;
        consume(scanPlainElements(start, gate, end, values + count, room - count));
        const char *const stop = buffer + bufferPos;
        if (count == room) break;
        if (gate < end && stop >= gate) continue;  // rounds may go on from here
        if (end - stop >= refillBelow) {
            // An element of another form; the end of the list is no reason
            // to hold rounds back.
            int lines = 0;
            if (roundBytes > 2 * readBytes && *skipBlanks(stop, lines) != ']') {
                roundBackoff = roundBackoff < parallelMinBytes
                                   ? parallelMinBytes
                                   : std::min(2 * roundBackoff, maxRoundBackoff);
                roundsFrom = getBytesConsumed() + roundBackoff;
            } else if (roundBytes > 0) {
                roundBackoff = 0;
            }
            break;
        }
        // A long list moves to the window when it has threads to be read on.
        const bool toWindow =
            listRounds && bufferCapacity < windowSize && room - count >= parallelMinRoom;
        if (!refillKeepingRest(toWindow)) break;
    }
    return count;
}

int QvInput::readListElements(int *values, int room) { return readPlainElements(values, room); }
int QvInput::readListElements(long *values, int room) { return readPlainElements(values, room); }
int QvInput::readListElements(float *values, int room) { return readPlainElements(values, room); }
int QvInput::readListElements(float (*values)[2], int room) {
    return readPlainElements(values, room);
}
int QvInput::readListElements(float (*values)[3], int room) {
    return readPlainElements(values, room);
}

int QvInput::readInteger(long &l) {
    if (readInBuffer(l, scanInteger)) return 1;
    char text[numberTextSize];
    int length = 0;
    char c;
    if (get(c) && (c == '-' || c == '+'))
        text[length++] = c;
    else
        putBack(c);
    if (!readUnsignedIntegerString(text + length, numberTextSize - 1 - length)) return 0;
    l = toSignedInteger(text);
    noteSaturation(text, l == LONG_MAX || l == LONG_MIN);
    return 1;
}

int QvInput::readUnsignedInteger(unsigned long &l) {
    char text[numberTextSize];
    if (!readUnsignedIntegerString(text, numberTextSize - 1)) return 0;
    l = toUnsignedInteger(text);
    noteSaturation(text, l == ULONG_MAX);
    return 1;
}

void QvInput::noteSaturation(const char *text, bool atLimit) {
    // At the limit the text may be the limit itself or a larger number;
    // the text tells which for the message.
    saturated = atLimit;
    if (atLimit) std::snprintf(saturatedText, sizeof saturatedText, "%s", text);
}

void QvInput::refuseInteger(const char *shown, const char *range) {
    QvPostReadError(this, "Integer %s does not fit the field (%s)",
                    saturated ? saturatedText : shown, range);
}

int QvInput::readBoundedInteger(long &value, long low, long high) {
    long number;
    saturated = false;
    if (!read(number)) return 0;
    if (number < low || number > high) {
        char shown[numberTextSize], range[2 * numberTextSize];
        std::snprintf(shown, sizeof shown, "%ld", number);
        std::snprintf(range, sizeof range, "%ld to %ld", low, high);
        refuseInteger(shown, range);
        return 0;
    }
    value = number;
    return 1;
}

int QvInput::readFieldInteger(long &value, long low, long high) {
    if (!skipLog) return readBoundedInteger(value, low, high);
    long number;
    saturated = false;
    if (!read(number)) return 0;
    if (number >= low && number <= high) {
        value = number;
        return 1;
    }
    char shown[numberTextSize];
    std::snprintf(shown, sizeof shown, "%ld", number);
    skipLog->recordInteger(saturated ? saturatedText : shown, low, high, getLineNumber());
    return 1;
}

int QvInput::readBoundedUnsigned(unsigned long &value, unsigned long high) {
    unsigned long number;
    saturated = false;
    if (!read(number)) return 0;
    if (number > high) {
        char shown[numberTextSize], range[2 * numberTextSize];
        std::snprintf(shown, sizeof shown, "%lu", number);
        std::snprintf(range, sizeof range, "0 to %lu", high);
        refuseInteger(shown, range);
        return 0;
    }
    value = number;
    return 1;
}

int QvInput::readReal(double &d) {
    if (readInBuffer(d, scanReal)) return 1;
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
