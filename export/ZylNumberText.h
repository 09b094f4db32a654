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

// The digit words below hold up to eight decimal digits, one per byte, the
// first digit in the least significant byte: shifts then move text forward
// and back independently of the machine's byte order, and StoreWord puts the
// bytes into memory in that order. Writing whole words lets the conversions
// lay out their text without a loop over the digits, at the price of up to
// eight bytes written past the end of the text (inside the documented room).
inline void StoreWord(char *out, std::uint64_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    std::memcpy(out, &word, sizeof word);
}

inline int TrailingZeroBits(std::uint64_t word) {  // word != 0
#if defined(__GNUC__)
    return __builtin_ctzll(word);
#else
    int count = 0;
    for (std::uint64_t bit = 1; (word & bit) == 0; bit <<= 1) ++count;
    return count;
#endif
}

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030u;

// Four 16-bit lanes holding values below 100 each (lowest lane first) to the
// digit word of their eight digits, two per lane. x / 10 is (x * 103) >> 10
// for every x below 100; the products stay below 2^14, so no lane carries
// into the next, and the mask drops what the shift brings down from the lane
// above.
inline std::uint64_t PairLanesToDigits(std::uint64_t pairs) {
    const std::uint64_t tens = ((pairs * 103u) >> 10) & 0x000F000F000F000Fu;
    const std::uint64_t ones = pairs - tens * 10u;
    return tens | (ones << 8);
}

// The digit word of n < 10^8 as eight digits with leading zeros. The two
// halves of four digits go into 32-bit lanes, and each splits into two pairs
// with x / 100 == (x * 5243) >> 19, exact for x below 43699 (the products
// stay below 2^26, inside their lane).
inline std::uint64_t EightDigits(std::uint32_t n) {
    const std::uint64_t halves = (n / 10000u) | (std::uint64_t{n % 10000u} << 32);
    const std::uint64_t hundreds = ((halves * 5243u) >> 19) & 0x0000007F0000007Fu;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100u) << 16);
    return PairLanesToDigits(pairs);
}

// Multipliers that bring a magnitude to six or seven integer digits:
// kScales.entries[k + kMaxScale] is the double nearest to 10^k. The ones of k >= 0
// are the exact powers; the others are 1 / 10^-k, which the one rounding of
// the division makes the nearest double to 10^k, within a relative 2^-53 (a
// multiply by them replaces the much slower division by 10^-k, see
// FormatGeneralFast).
constexpr int kMaxScale = zylMaxExactPowerOfTen;
struct Scales {
    double entries[2 * kMaxScale + 1];
};
constexpr Scales MakeScales() {
    Scales scales{};
    for (int k = 0; k <= kMaxScale; ++k) {
        scales.entries[kMaxScale + k] = zylExactPowersOfTen[k];
        scales.entries[kMaxScale - k] = 1.0 / zylExactPowersOfTen[k];
    }
    return scales;
}
inline constexpr Scales kScales = MakeScales();

// Three decimal digits of every value below 1000 as the low three bytes of a
// word (in the byte order of the digit words), and in the top byte how many
// of them remain without the trailing zeros: 0 for "000", 2 for "120".
struct DigitGroups {
    std::uint32_t entries[1000];
};
constexpr DigitGroups MakeDigitGroups() {
    DigitGroups groups{};
    for (std::uint32_t n = 0; n < 1000; ++n) {
        const std::uint32_t hundreds = n / 100, tens = n / 10 % 10, ones = n % 10;
        const std::uint32_t kept = ones != 0 ? 3 : tens != 0 ? 2 : hundreds != 0 ? 1 : 0;
        groups.entries[n] =
            ('0' + hundreds) | (('0' + tens) << 8) | (('0' + ones) << 16) | (kept << 24);
    }
    return groups;
}
inline constexpr DigitGroups kDigitGroups = MakeDigitGroups();

// "%g" for normal magnitudes from about 1e-17 to 1e22 (the range of kScales).
// Returns null when the value lies too close to a rounding tie of its sixth
// digit for the quick rounding to decide it, or outside that range; the
// caller then takes the exact conversion. `out` must have 16 bytes.
//
// The steps are chosen for a short chain of dependent instructions and no
// unpredictable branch: the writer formats millions of unrelated numbers in a
// row, and the processor overlaps consecutive ones only as far as its window
// of instructions in flight reaches.
inline char *FormatGeneralFast(char *out, double value) {
    const double magnitude = std::fabs(value);
    // Decimal exponent estimate from the binary one: floor(binaryExponent *
    // log10(2)), exact in integers for |binaryExponent| < 1650. The true
    // exponent of a normal magnitude is this estimate or the one above; the
    // comparison with 10^(estimate + 1) decides which.
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
    int exponent = (binaryExponent * 78913) >> 18;
    if (exponent < 5 - kMaxScale || exponent + 1 > kMaxScale) return nullptr;  // zero, subnormals
    exponent += magnitude >= kScales.entries[exponent + 1 + kMaxScale] ? 1 : 0;

    // Why the result is exact. Let x = magnitude * 10^(5 - exponent), which
    // lies in [1e5, 1e6) for the true exponent. scaled is x after at most two
    // roundings (the multiplier's and the product's), each a relative 2^-53,
    // so |scaled - x| < 1e6 * 2.3e-16 = 2.3e-10. "%g" keeps the six digits of
    // x rounded to an integer, and an error that small can change that result
    // only next to a tie (an exact .5): the guard below sends everything
    // within 1e-7 of a tie (over four hundred times the error) to the exact
    // conversion, so every value that stays here rounds as the exact x would.
    // The comparison above uses the nearest double to 10^(estimate + 1), not
    // the power itself, so it can pick the other exponent, but only for a
    // magnitude within a relative 2^-53 of that power. With the lower one, x
    // lies just above 1e6 and scaled rounds to 1000000 (the carry below makes
    // that 100000 one exponent up); with the higher one, x lies just below
    // 1e5 and scaled rounds up to 100000. Both are the digits and exponent
    // "%g" gives such a magnitude, which is nowhere near a tie. Otherwise x
    // never lies below 1e5; the defensive check allows for the error.
    const double scaled = magnitude * kScales.entries[5 - exponent + kMaxScale];
    // Defensive: an estimate that failed after all would show here.
    if (!(scaled >= 99999.999999 && scaled < 1000000.5)) return nullptr;
    // Adding 2^52 rounds scaled (below 2^20) to the nearest integer (in the
    // default rounding mode; ties are sent away by the guard anyway), which
    // leaves that integer in the low bits. The guard does not feed the
    // digits, so its test stays off their chain of dependent steps.
    const double shifted = scaled + 0x1p52;
    std::uint64_t shiftedBits;
    std::memcpy(&shiftedBits, &shifted, sizeof shiftedBits);
    std::uint32_t digits = static_cast<std::uint32_t>(shiftedBits & 0xFFFFFu);  // below 2^20
    if (std::fabs(std::fabs(scaled - (shifted - 0x1p52)) - 0.5) < 1e-7) return nullptr;
    if (digits >= 1000000u) {  // rounding carried into a new digit: 999999.7 -> 1e6
        digits = 100000u;
        ++exponent;
    }

    // The six digits, three at a time, first digit in the lowest byte.
    const std::uint32_t upper = kDigitGroups.entries[digits / 1000u];
    const std::uint32_t lower = kDigitGroups.entries[digits % 1000u];
    const std::uint64_t text = (upper & 0xFFFFFFu) | (std::uint64_t{lower & 0xFFFFFFu} << 24);
    const int lowerKept = static_cast<int>(lower >> 24);
    const int significant = lowerKept != 0 ? 3 + lowerKept : static_cast<int>(upper >> 24);

    *out = '-';
    out += std::signbit(value) ? 1 : 0;
    if (exponent >= 0 && exponent < 6) {
        // The integer digits, a point, the rest: the point goes in as a byte
        // between the two parts of the word and is dropped (with no digits
        // after it) by the length alone.
        const int integerDigits = exponent + 1;
        const int shift = 8 * integerDigits;
        const std::uint64_t integerPart = text & ((std::uint64_t{1} << shift) - 1);
        StoreWord(out,
                  integerPart | (std::uint64_t{'.'} << shift) | ((text >> shift) << (shift + 8)));
        return out + (significant > integerDigits ? significant + 1 : integerDigits);
    }
    if (exponent < 0 && exponent >= -4) {
        // "0." and the leading zeros of the fraction, then the digits.
        std::memcpy(out, "0.000", 5);
        out += 1 - exponent;
        StoreWord(out, text);
        return out + significant;
    }
    // d.ddddde+XX; the exponent has two digits in the whole range served here.
    StoreWord(out, (text & 0xFFu) | (std::uint64_t{'.'} << 8) | ((text >> 8) << 16));
    out += significant > 1 ? significant + 1 : 1;
    const int absolute = exponent < 0 ? -exponent : exponent;
    out[0] = 'e';
    out[1] = exponent < 0 ? '-' : '+';
    out[2] = static_cast<char>('0' + absolute / 10);
    out[3] = static_cast<char>('0' + absolute % 10);
    return out + 4;
}

// "%d" of 0 <= value < 10^8: the digits of the value with the leading zeros
// shifted out (all but the last one for 0). `out` must have 8 bytes.
inline char *FormatSmallNonNegative(char *out, std::uint32_t value) {
    if (value < 1000000u) {
        // Two table groups: fewer steps than the lanes below, for the indices
        // of all but the largest meshes. Neighbouring indices of a mesh
        // mostly have the same number of digits, which keeps this branch
        // predictable.
        const std::uint64_t text =
            (kDigitGroups.entries[value / 1000u] & 0xFFFFFFu) |
            (std::uint64_t{kDigitGroups.entries[value % 1000u] & 0xFFFFFFu} << 24);
        // The lowest nonzero digit byte is the first significant digit; the
        // marker bit in the last digit's byte keeps one digit for 0.
        const int leadingZeros =
            TrailingZeroBits((text - 0x303030303030u) | (std::uint64_t{1} << 40)) / 8;
        StoreWord(out, text >> (8 * leadingZeros));
        return out + 6 - leadingZeros;
    }
    const std::uint64_t word = EightDigits(value);
    const int leadingZeros = TrailingZeroBits(word) / 8;  // word != 0: value >= 10^6
    StoreWord(out, (word + kAsciiZeros) >> (8 * leadingZeros));
    return out + 8 - leadingZeros;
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
    if (char *end = Detail::FormatGeneralFast(out, value)) return end;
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
    // Indices, the bulk of the written integers, are small and non-negative.
    if (value >= 0 && value < 100000000)
        return Detail::FormatSmallNonNegative(out, static_cast<std::uint32_t>(value));
    return std::to_chars(out, out + kMaxIntLength, value).ptr;
}

}  // namespace ZylNumberText

#endif
