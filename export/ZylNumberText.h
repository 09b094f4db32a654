#ifndef ZYL_NUMBER_TEXT_H
#define ZYL_NUMBER_TEXT_H

// Number to text conversions of the writer. They produce exactly the bytes of
// the printf conversions "%g", "%f" and "%d" in the "C" locale, without going
// through printf: std::to_chars with a precision is specified to behave like
// printf with the matching conversion; the non-finite values (which printf
// spells "inf", "-inf", "nan" and "-nan") are handled here by hand, and "%g"
// of ordinary magnitudes has a faster path of its own.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ZylExactPowersOfTen.h"

namespace ZylNumberText {

// Room that each conversion may need in the destination buffer.
constexpr std::size_t kMaxGeneralLength = 32;  // "-1.23457e+308" and the like
constexpr std::size_t kMaxFixedLength = 330;   // "%f" of the largest double
constexpr std::size_t kMaxIntLength = 12;      // "-2147483648"

namespace Detail {
inline char *NonFinite(char *out, double value) {
    const bool negative = std::signbit(value);
    if (negative) *out++ = '-';
    std::memcpy(out, std::isnan(value) ? "nan" : "inf", 3);
    return out + 3;
}

// magnitude * 10^power with one correct rounding; false when |power| > 22,
// where no exact power of ten is at hand.
inline bool ScaleByPowerOfTen(double magnitude, int power, double &scaled) {
    if (power > zylMaxExactPowerOfTen || power < -zylMaxExactPowerOfTen) return false;
    scaled = power >= 0 ? magnitude * zylExactPowersOfTen[power]
                        : magnitude / zylExactPowersOfTen[-power];
    return true;
}

inline char *TwoDigitsAtLeast(char *out, int value) {
    if (value < 10) *out++ = '0';
    return std::to_chars(out, out + 4, value).ptr;
}

// "%g" for magnitudes in [1e-16, 1e26), where a scaled value can be formed
// with a single rounding. Returns null when the value lies too close to a
// rounding tie for that single rounding to decide it (or, defensively, when no
// exact power of ten fits); the caller then takes the exact conversion.
inline char *FormatGeneralFast(char *out, double value) {
    const double magnitude = std::fabs(value);
    // Decimal exponent estimate from the binary one (magnitude is normal
    // here), never above the true exponent and at most one below; corrected below.
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
    // floor(binaryExponent * log10(2)), exact in integers for |binaryExponent| < 1650.
    int exponent = (binaryExponent * 78913) >> 18;
    double scaled = 0.0;
    if (!ScaleByPowerOfTen(magnitude, 5 - exponent, scaled)) return nullptr;
    if (scaled >= 1e6) {
        ++exponent;
        if (!ScaleByPowerOfTen(magnitude, 5 - exponent, scaled)) return nullptr;
    } else if (scaled < 1e5) {
        --exponent;
        if (!ScaleByPowerOfTen(magnitude, 5 - exponent, scaled)) return nullptr;
    }
    // scaled is within one rounding (a relative 2^-53, below 2.3e-10 here) of
    // the exact magnitude * 10^(5 - exponent); away from a tie that cannot
    // change which way the six digits round.
    const unsigned truncated = static_cast<unsigned>(scaled);  // scaled is below 1e7
    const double whole = static_cast<double>(truncated);
    const double fraction = scaled - whole;  // exact
    if (std::fabs(fraction - 0.5) < 1e-7) return nullptr;
    unsigned digits = truncated + (fraction > 0.5 ? 1u : 0u);
    if (digits >= 1000000u) {  // rounding carried into a new digit
        digits /= 10u;
        ++exponent;
    }
    if (digits < 100000u || digits >= 1000000u) return nullptr;  // estimate failed: be exact

    // Six digits, two at a time.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char text[6];
    const unsigned high = digits / 10000u, middle = (digits / 100u) % 100u, low = digits % 100u;
    std::memcpy(text, kPairs + 2 * high, 2);
    std::memcpy(text + 2, kPairs + 2 * middle, 2);
    std::memcpy(text + 4, kPairs + 2 * low, 2);
    int significant = 6;  // without the trailing zeros
    while (significant > 1 && text[significant - 1] == '0') --significant;

    if (std::signbit(value)) *out++ = '-';
    if (exponent >= -4 && exponent < 6) {
        if (exponent >= 0) {
            const int integerDigits = exponent + 1;
            std::memcpy(out, text, static_cast<std::size_t>(integerDigits));
            out += integerDigits;
            if (significant > integerDigits) {
                *out++ = '.';
                std::memcpy(out, text + integerDigits,
                            static_cast<std::size_t>(significant - integerDigits));
                out += significant - integerDigits;
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            for (int i = -1; i > exponent; --i) *out++ = '0';
            std::memcpy(out, text, static_cast<std::size_t>(significant));
            out += significant;
        }
        return out;
    }
    *out++ = text[0];
    if (significant > 1) {
        *out++ = '.';
        std::memcpy(out, text + 1, static_cast<std::size_t>(significant - 1));
        out += significant - 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    return TwoDigitsAtLeast(out, exponent < 0 ? -exponent : exponent);
}

}  // namespace Detail

// "%g": six significant digits, trailing zeros removed, exponent form when
// the exponent is below -4 or at least 6. `out` must have kMaxGeneralLength
// bytes; returns the end of the written text (no terminating zero).
// Ordinary magnitudes take a short exact path; the rest, and values next to a
// rounding tie, go through std::to_chars.
inline char *FormatGeneral(char *out, double value) {
    if (!std::isfinite(value)) return Detail::NonFinite(out, value);
    if (value == 0.0) {
        if (std::signbit(value)) *out++ = '-';
        *out++ = '0';
        return out;
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-16 && magnitude < 1e26) {
        if (char *end = Detail::FormatGeneralFast(out, value)) return end;
    }
    return std::to_chars(out, out + kMaxGeneralLength, value, std::chars_format::general, 6).ptr;
}

// "%f": six digits after the decimal point. `out` must have kMaxFixedLength bytes.
inline char *FormatFixed(char *out, double value) {
    if (!std::isfinite(value)) return Detail::NonFinite(out, value);
    return std::to_chars(out, out + kMaxFixedLength, value, std::chars_format::fixed, 6).ptr;
}

// "%g", or "0" for a value that is not finite: no VRML reader accepts
// "nan" or "inf", so every number of the written scene goes out this way.
inline char *FormatGeneralFinite(char *out, double value) {
    if (!std::isfinite(value)) {
        *out = '0';
        return out + 1;
    }
    return FormatGeneral(out, value);
}

// "%f", or "0" for a value that is not finite.
inline char *FormatFixedFinite(char *out, double value) {
    if (!std::isfinite(value)) {
        *out = '0';
        return out + 1;
    }
    return FormatFixed(out, value);
}

// "%d". `out` must have kMaxIntLength bytes.
inline char *FormatInt(char *out, int value) {
    return std::to_chars(out, out + kMaxIntLength, value).ptr;
}

}  // namespace ZylNumberText

#endif
