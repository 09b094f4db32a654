#ifndef ZYL_NUMBER_TEXT_H
#define ZYL_NUMBER_TEXT_H

// Number to text conversions of the writer. They produce exactly the bytes of
// the printf conversions "%g", "%f" and "%d" in the "C" locale, without going
// through printf: std::to_chars with a precision is specified to behave like
// printf with the matching conversion, so only the non-finite values (which
// printf spells "inf", "-inf", "nan" and "-nan") are handled here by hand.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace ZylNumberText {

// Room that each conversion may need in the destination buffer.
constexpr std::size_t kMaxGeneralLength = 32;   // "-1.23457e+308" and the like
constexpr std::size_t kMaxFixedLength = 330;    // "%f" of the largest double
constexpr std::size_t kMaxIntLength = 12;       // "-2147483648"

namespace Detail {
inline char* NonFinite(char* out, double value) {
  const bool negative = std::signbit(value);
  if (negative) *out++ = '-';
  std::memcpy(out, std::isnan(value) ? "nan" : "inf", 3);
  return out + 3;
}
}  // namespace Detail

// "%g": six significant digits, trailing zeros removed, exponent form when
// the exponent is below -4 or at least 6. `out` must have kMaxGeneralLength
// bytes; returns the end of the written text (no terminating zero).
inline char* FormatGeneral(char* out, double value) {
  if (!std::isfinite(value)) return Detail::NonFinite(out, value);
  return std::to_chars(out, out + kMaxGeneralLength, value, std::chars_format::general, 6).ptr;
}

// "%f": six digits after the decimal point. `out` must have kMaxFixedLength bytes.
inline char* FormatFixed(char* out, double value) {
  if (!std::isfinite(value)) return Detail::NonFinite(out, value);
  return std::to_chars(out, out + kMaxFixedLength, value, std::chars_format::fixed, 6).ptr;
}

// "%d". `out` must have kMaxIntLength bytes.
inline char* FormatInt(char* out, int value) {
  return std::to_chars(out, out + kMaxIntLength, value).ptr;
}

}  // namespace ZylNumberText

#endif
