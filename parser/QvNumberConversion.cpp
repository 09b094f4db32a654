#include "QvNumberConversion.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <system_error>

#include "QvCharacterClass.h"
#include "QvInput.h"

using QvCharacterClass::digitValue;
using QvCharacterClass::isDigit;

namespace {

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

}  // namespace

namespace QvNumberConversion {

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

unsigned long toUnsignedInteger(const char *text) {
    bool overflow;
    const unsigned long magnitude = integerMagnitude(text, overflow);
    return overflow ? ULONG_MAX : magnitude;
}

// from_chars rounds as atof does and does not depend on the current locale.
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

}  // namespace QvNumberConversion
