#ifndef QV_NUMBER_CONVERSION_H
#define QV_NUMBER_CONVERSION_H

// The conversions of the number texts that the tokenizer has scanned into
// values, with the results of the C library's conversions in the "C" locale
// (strtol / strtoul in base 0, atof) but without their locale look-ups.

#include <cmath>
#include <cstdint>

#include "ZylExactPowersOfTen.h"

namespace QvNumberConversion {

// The magnitude of an unsigned integer text as strtoul reads it in base 0:
// "0x" hexadecimal, a leading "0" octal (up to the first digit that is not
// octal), decimal otherwise. overflow is set when the value exceeds the
// range of unsigned long.
unsigned long integerMagnitude(const char *text, bool &overflow);

// strtol's result for the NUL-terminated text, saturating at LONG_MIN /
// LONG_MAX.
long toSignedInteger(const char *text);

// strtoul's result for the NUL-terminated text (no sign), saturating at
// ULONG_MAX.
unsigned long toUnsignedInteger(const char *text);

// atof of the length characters at text (shorter than
// QvInput::numberTextSize) in the "C" locale.
double toReal(const char *text, int length);

// mantissa * 10^scale when it can be formed with a single rounding, which is
// then the correctly rounded value of the text, the same as toReal: a
// mantissa up to 2^53 and a power of ten up to 10^22 are both exact doubles.
// False (value untouched) otherwise.
inline bool quickReal(std::uint64_t mantissa, int scale, bool negative, double &value) {
    if (mantissa > (std::uint64_t{1} << 53) || scale < -zylMaxExactPowerOfTen ||
        scale > zylMaxExactPowerOfTen)
        return false;
    const double m = static_cast<double>(mantissa);
    const double magnitude =
        scale < 0 ? m / zylExactPowersOfTen[-scale] : m * zylExactPowersOfTen[scale];
    value = negative ? -magnitude : magnitude;
    return true;
}

// The float nearest to d, as an IEEE conversion rounds it: doubles beyond
// the float range become infinities instead of an out-of-range conversion.
inline float toFloat(double d) {
    const double limit = 0x1.ffffffp127;  // halfway between FLT_MAX and 2^128
    if (d >= limit) return HUGE_VALF;
    if (d <= -limit) return -HUGE_VALF;
    return static_cast<float>(d);
}

}  // namespace QvNumberConversion

#endif
