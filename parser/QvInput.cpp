#include "QvInput.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "QvMessageSink.h"
#include "QvName.h"
#include "QvNode.h"

namespace {

// Character classes of the "C" locale, by hand: no locale look-up per
// character, and bytes above 0x7F are never letters, digits or space.
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool isControl(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

int digitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The magnitude of an unsigned integer text as strtoul reads it in base 0:
// "0x" hexadecimal, a leading "0" octal (up to the first digit that is not
// octal), decimal otherwise. overflow is set when the value exceeds the
// range of unsigned long.
unsigned long integerMagnitude(const char *p, bool &overflow) {
    unsigned base = 10;
    if (p[0] == '0' && p[1] == 'x') {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    unsigned long value = 0;
    overflow = false;
    for (; *p; p++) {
        const int d = digitValue(*p);
        if (d < 0 || static_cast<unsigned>(d) >= base) break;
        unsigned long next;
        if (__builtin_mul_overflow(value, base, &next) ||
            __builtin_add_overflow(next, static_cast<unsigned>(d), &next)) {
            overflow = true;  // the result saturates: the rest does not matter
            break;
        }
        value = next;
    }
    return value;
}

// strtol's result for the text, saturating at LONG_MIN / LONG_MAX.
long toSignedInteger(const char *text) {
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') text++;
    bool overflow;
    const unsigned long magnitude = integerMagnitude(text, overflow);
    const unsigned long limit = static_cast<unsigned long>(LONG_MAX);
    if (negative) {
        if (overflow || magnitude > limit) return LONG_MIN;
        return -static_cast<long>(magnitude);
    }
    if (overflow || magnitude > limit) return LONG_MAX;
    return static_cast<long>(magnitude);
}

// When from_chars reports a result out of range, atof gives an infinity for
// an overflow and zero for an underflow; which one it was follows from the
// decimal order of magnitude of the text.
double outOfRangeReal(const char *text) {
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') text++;
    // Order of the first nonzero digit: 0 for the units, -1 for tenths, ...
    long order = 0;
    int firstIntegerDigit = -1, integerDigits = 0, fractionDigits = 0;
    bool seenPoint = false, fractionNonZero = false;
    const char *p = text;
    for (; isDigit(*p) || *p == '.'; p++) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenPoint) {
            if (firstIntegerDigit < 0 && *p != '0') firstIntegerDigit = integerDigits;
            integerDigits++;
        } else {
            fractionDigits++;
            if (!fractionNonZero && *p != '0') {
                fractionNonZero = true;
                order = -fractionDigits;
            }
        }
    }
    if (firstIntegerDigit >= 0) order = integerDigits - firstIntegerDigit - 1;
    long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        p++;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') p++;
        for (; isDigit(*p); p++)
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        if (negativeExponent) exponent = -exponent;
    }
    const double magnitude = (order + exponent > 0) ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
}

// atof of the text in the "C" locale: from_chars rounds the same way and
// does not depend on the current locale.
double toReal(const char *text, int length) {
    const char *begin = text;
    if (*begin == '+') begin++;  // from_chars takes no plus sign
    double value = 0.0;
    const std::from_chars_result result = std::from_chars(begin, text + length, value);
    if (result.ec == std::errc::result_out_of_range) {
        char copy[QvInput::numberTextSize];
        std::memcpy(copy, text, static_cast<size_t>(length));
        copy[length] = '\0';
        return outOfRangeReal(copy);
    }
    return value;
}

// The float nearest to d, as an IEEE conversion rounds it: doubles beyond
// the float range become infinities instead of an out-of-range conversion.
float toFloat(double d) {
    const double limit = 0x1.ffffffp127;  // halfway between FLT_MAX and 2^128
    if (d >= limit) return HUGE_VALF;
    if (d <= -limit) return -HUGE_VALF;
    return static_cast<float>(d);
}

const char knownHeader[] = "#VRML V1.0 ascii";
const float knownHeaderVersion = 1.0f;

}  // namespace

QvInput::QvInput()
    : file(stdin), lineNumber(1), version(1.0f), headerValid(0), references(QvDict::defaultSize),
      pushbackIndex(-1), bufferPos(0), bufferCount(-1), endOfFile(0) {}

QvInput::~QvInput() = default;

void QvInput::setFilePointer(FILE *newFile) {
    file = newFile;
    lineNumber = 1;
    version = 1.0f;
    headerValid = 0;
    pushbackIndex = -1;
}

int QvInput::fillBuffer() {
    const size_t got = file ? std::fread(buffer, 1, sizeof buffer, file) : 0;
    bufferPos = 0;
    bufferCount = static_cast<int>(got);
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

int QvInput::readChar(char &c, char expected) {
    if (get(c) && c == expected) return 1;
    putBack(c);
    return 0;
}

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

void QvInput::getLocationString(QvString &location) const {
    char text[128];
    std::snprintf(text, sizeof text, "\tOccurred at line %3d", lineNumber);
    location = text;
}

void QvInput::addReference(const QvName &name, QvNode *node) {
    references.enter(QvDict::keyOf(name.getString()), node);
    if (node) node->setName(name);
}

QvNode *QvInput::findReference(const QvName &name) const {
    void *node;
    references.find(QvDict::keyOf(name.getString()), node);
    return static_cast<QvNode *>(node);
}

int QvInput::read(QvName &name, int validIdent) {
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

int QvInput::read(QvString &s) {
    skipWhiteSpace();
    s.makeEmpty(1);
    char c;
    if (!get(c)) return 0;
    // Gathered whole and assigned once: appending piece by piece to an
    // exactly sized block would copy a long token over and over.
    std::string text;
    if (c == '"') {
        while (get(c) && c != '"') {
            if (c == '\\') {
                char next;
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
        while (get(c) && !isSpace(c) && c != ',' && c != ']') text += c;
        putBack(c);
    }
    s = text.c_str();
    return 1;
}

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

// The powers of ten that a double holds exactly.
const double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
const int maxExactPowerOfTen = 22;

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

    // Quick conversion: a mantissa below 2^53 and a power of ten up to
    // 10^22 are both exact doubles, so one multiplication or division,
    // rounded to nearest, gives the correctly rounded value of the text,
    // the same as the general conversion. Anything else takes toReal.
    const int scale = exponent - fractionDigits;
    if (!inexact && mantissa <= (uint64_t{1} << 53) && scale >= -maxExactPowerOfTen &&
        scale <= maxExactPowerOfTen) {
        const double m = static_cast<double>(mantissa);
        const double value = scale < 0 ? m / exactPowersOfTen[-scale] : m * exactPowersOfTen[scale];
        d = negative ? -value : value;
    } else {
        d = toReal(start, length);
    }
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
    bool overflow;
    const unsigned long magnitude = integerMagnitude(text, overflow);
    l = overflow ? ULONG_MAX : magnitude;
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

void QvPostReadError(QvInput *in, const char *format, ...) {
    // Bounded: some messages quote input text of any length.
    char message[10000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    char location[128] = "";
    if (in) std::snprintf(location, sizeof location, "\tOccurred at line %3d", in->getLineNumber());
    // The message as a C string: a NUL that %c put into it ends it there.
    std::string text = "VRML read error: ";
    text += message;
    text += '\n';
    text += location;
    text += '\n';
    QvPostMessage(text);
}
