// The writer's own number conversions must give the bytes of printf's.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ZylNumberText.h"

namespace {

// What FormatGeneral returns bounds the string, so the text in the buffer needs no terminating
// null.
std::string General(double value) {
    char buffer[ZylNumberText::kMaxGeneralLength];
    return std::string(buffer, ZylNumberText::FormatGeneral(buffer, value));
}

// The buffer has to hold the longest "%f" text: DBL_MAX has 309 digits before the point, then come
// the point and six decimals, and a negative value adds a sign.
std::string Fixed(double value) {
    char buffer[ZylNumberText::kMaxFixedLength];
    return std::string(buffer, ZylNumberText::FormatFixed(buffer, value));
}

// The reference text. 512 bytes hold even -DBL_MAX in "%f", which takes 317 characters and the
// null, so snprintf cuts nothing off.
std::string Printf(const char *format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Built once, on the first call, and shared by reference. The values sit where the notation or the
// rounding changes: "%g" writes 0.0001 as it is but 0.00001 as 1e-05, and 999999.5 carries into
// 1e+06. 4503599627370496.5 is 2^52 + 0.5, where doubles are 1 apart, so the literal itself
// becomes 4503599627370496.
const std::vector<double> &EdgeValues() {
    static const std::vector<double> values = [] {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        std::vector<double> v = {0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 0.5,
                                 0.1,
                                 0.001,
                                 1e-5,
                                 1e5,
                                 123456,
                                 1234567,
                                 0.0001,
                                 0.00001,
                                 0.000123456,
                                 0.0001234565,
                                 999999,
                                 999999.5,
                                 9999995,
                                 999999.4999,
                                 1e6,
                                 -1e6,
                                 1e15,
                                 1e16,
                                 1e17,
                                 1e-300,
                                 1e300,
                                 1e308,
                                 DBL_MAX,
                                 DBL_MIN,
                                 DBL_TRUE_MIN,
                                 FLT_MAX,
                                 FLT_MIN,
                                 FLT_TRUE_MIN,
                                 -FLT_MAX,
                                 0.0005,
                                 0.00005,
                                 0.000099999949,
                                 0.0000999999,
                                 2.5,
                                 0.125,
                                 1.0000005,
                                 1.0000015,
                                 1.0000025,
                                 9.9999949999,
                                 9.99999500001,
                                 0.501961,
                                 128 / 255.0,
                                 1 / 3.0,
                                 2 / 3.0,
                                 3.1415,
                                 1.047167,
                                 4503599627370496.5,
                                 0.0000005,
                                 0.0000015,
                                 123.4565,
                                 123.4575,
                                 1234565,
                                 1234575,
                                 123456.5,
                                 123457.5,
                                 12345.25,
                                 12345.75,
                                 0.1234565,
                                 1e-16,
                                 9.999999e-17,
                                 1e26,
                                 9.9999995e25,
                                 1e-17,
                                 1e27,
                                 5e-324,
                                 inf,
                                 -inf,
                                 nan,
                                 -nan,
                                 std::nextafter(1e-4, 0.0),
                                 std::nextafter(1e-4, 1.0),
                                 std::nextafter(999999.5, 0.0),
                                 std::nextafter(999999.5, 1e7)};
        // Every float of the form k/8 around the rounding boundaries of six digits.
        for (int k = -40; k <= 40; ++k) v.push_back(999990.0 + k / 8.0);
        return v;
    }();
    return values;
}

TEST(NumberText, GeneralMatchesPrintfOnEdgeValues) {
    for (double value : EdgeValues()) {
        EXPECT_EQ(General(value), Printf("%g", value)) << "value bits " << std::hexfloat << value;
        // Narrowing tests a second value beside the first: 0.1 becomes about 0.10000000149, whose
        // extra digits must vanish again in the six that are printed. The float widens back to
        // double without change in both calls.
        const float narrowed = static_cast<float>(value);
        EXPECT_EQ(General(narrowed), Printf("%g", narrowed)) << std::hexfloat << narrowed;
    }
}

// "%f" rounds at the sixth decimal whatever the magnitude, so other values are critical here than
// for "%g". 0.0000005 has no exact double and must round by the side of the tie on which its
// double lies, not by its decimal spelling.
TEST(NumberText, FixedMatchesPrintfOnEdgeValues) {
    for (double value : EdgeValues()) {
        EXPECT_EQ(Fixed(value), Printf("%f", value)) << std::hexfloat << value;
        const float narrowed = static_cast<float>(value);
        EXPECT_EQ(Fixed(narrowed), Printf("%f", narrowed)) << std::hexfloat << narrowed;
    }
}

TEST(NumberText, NonFiniteValuesAreSpelledLikePrintf) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(General(inf), "inf");
    EXPECT_EQ(General(-inf), "-inf");
    // The text of a NaN, its sign included, is left to the C library, so the expected text comes
    // from printf and not from a literal.
    EXPECT_EQ(General(nan), Printf("%g", nan));
    EXPECT_EQ(General(-nan), Printf("%g", -nan));
    EXPECT_EQ(Fixed(-inf), "-inf");
}

std::string Int(int value) {
    char buffer[ZylNumberText::kMaxIntLength];
    return std::string(buffer, ZylNumberText::FormatInt(buffer, value));
}

// The longest 32-bit value, -2147483648, takes 11 characters and the null.
std::string PrintfInt(int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

// Every change of the digit count (the quick path for indices below 10^8
// shifts its leading zeros out by the count), both ends of int, and random
// values of every size.
TEST(NumberText, IntMatchesPrintf) {
    // The least int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // 99999999 and 100000000 lie on the two sides of the quick path's limit.
    std::vector<int> values = {0, -1, 2147483647, -2147483647 - 1, 99999999, 100000000};
    // The loop runs in long long because the last step takes power to 10^10, past the range of
    // int. The values kept reach at most 1000000001 either way, so the casts to int lose nothing.
    for (long long power = 1; power <= 1000000000; power *= 10) {
        for (long long near : {power - 1, power, power + 1}) {
            values.push_back(static_cast<int>(near));
            values.push_back(static_cast<int>(-near));
        }
    }
    // A fixed seed gives the same sequence on every run, so a mismatch can be reproduced.
    std::mt19937 random(20261225u);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = random();
        int value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // About 95 % of raw 32-bit patterns have nine or ten digits as an int, so short numbers
        // would hardly occur without this shift. The count is 0 to 31, below the width of the type
        // as a shift requires: 0x80000004 is shifted by 4 and gives 134217728.
        values.push_back(static_cast<int>(bits >> (bits % 32)));  // small ones
    }
    int mismatches = 0;
    for (int value : values) {
        // The && counts a value only if its texts differ. The first ten are reported one by one,
        // while the later ones still add to the total checked at the end.
        if (Int(value) != PrintfInt(value) && ++mismatches <= 10)
            ADD_FAILURE() << "%d differs for " << value << ": " << Int(value);
    }
    EXPECT_EQ(mismatches, 0);
}

// Values whose seventh significant digit is an exact 5 sit on a rounding tie,
// which printf breaks to the even digit.
TEST(NumberText, ExactTiesRoundLikePrintf) {
    int mismatches = 0;
    for (int k = 100000; k < 1000000 && mismatches < 10; ++k) {
        // For k = 100001, 1000015 lies halfway between 1.00001e+06 and 1.00002e+06 and goes to the
        // even 1.00002e+06, and 100001.5 goes to 100002. Dividing by 1024 keeps the double exact
        // but gives longer decimals that need not be ties: 100000.5 / 1024 is 97.65673828125,
        // printed as 97.6567.
        for (double value : {k * 10.0 + 5.0, k + 0.5, (k + 0.5) / 1024.0, -(k * 10.0 + 5.0)}) {
            if (General(value) != Printf("%g", value)) {
                ++mismatches;
                ADD_FAILURE() << "%g differs for " << std::hexfloat << value;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Random bit patterns reach every exponent and every rounding case of floats,
// the type the writer actually formats; random doubles of moderate size cover
// the camera's "%f" values.
TEST(NumberText, RandomSweepMatchesPrintf) {
    std::mt19937 random(20261222u);
    int mismatches = 0;
    for (int i = 0; i < 1000000 && mismatches < 10; ++i) {
        const std::uint32_t bits = random();
        float value;
        // Copying the bytes reinterprets the pattern without breaking the aliasing rules. One
        // pattern in 256 has all exponent bits set and is an infinity or a NaN; comparing texts
        // works for these too, whereas a NaN never equals itself as a number.
        std::memcpy(&value, &bits, sizeof value);
        if (General(value) != Printf("%g", value)) {
            ++mismatches;
            ADD_FAILURE() << "%g differs for " << std::hexfloat << value;
        }
    }
    std::uniform_real_distribution<double> moderate(-1e7, 1e7);
    std::uniform_int_distribution<int> decade(-12, 12);
    // The mismatch count carries over from the float loop, so ten failures there skip this one.
    for (int i = 0; i < 100000 && mismatches < 10; ++i) {
        // The decades spread the magnitudes from below 10^-5, where "%f" has few or no significant
        // digits left, up to 10^19.
        const double value = moderate(random) * std::pow(10.0, decade(random));
        if (Fixed(value) != Printf("%f", value) || General(value) != Printf("%g", value)) {
            ++mismatches;
            ADD_FAILURE() << "differs for " << std::hexfloat << value;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Doubles of every exponent the quick path serves (and a margin past it) with
// random mantissas, and the neighbours of the powers of ten and of the
// six-digit carries (9.999995 * 10^k), where its exponent choice and its
// rounding are closest to going wrong.
TEST(NumberText, GeneralMatchesPrintfOnDoublesOfEveryMagnitude) {
    std::mt19937_64 random(20261225u);
    std::vector<double> values;
    // The powers of two from -80 to 90 run from about 8e-25 to 1.2e27. With 1023 added they give
    // exponent fields of 943 to 1113, inside the range of normal doubles, so no pattern is a
    // subnormal, an infinity or a NaN.
    for (int binaryExponent = -80; binaryExponent <= 90; ++binaryExponent) {
        for (int i = 0; i < 4000; ++i) {
            // Puts a double together from its fields: the biased exponent from bit 52 up, 52
            // random mantissa bits below it, and the sign in bit 63 for odd i. With binaryExponent
            // 0 the magnitude lies in [1, 2).
            const std::uint64_t bits =
                (std::uint64_t{static_cast<unsigned>(binaryExponent + 1023)} << 52) |
                (random() >> 12) | (i % 2 == 0 ? 0 : std::uint64_t{1} << 63);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            values.push_back(value);
        }
    }
    for (int power = -20; power <= 25; ++power) {
        for (double base : {1.0, 9.999995, 9.9999949999999, 5.0, 1.000005}) {
            // pow and the product may be off by a rounding step, so the centre need not be the
            // double nearest to the decimal value. The neighbours taken on both sides make up for
            // that.
            const double centre = base * std::pow(10.0, power);
            double below = centre, above = centre;
            for (int step = 0; step < 8; ++step) {
                // The first step stores the centre with both signs, since neither side has moved
                // yet. After that the positive values walk towards zero and the negated ones away
                // from it, seven doubles each.
                values.push_back(below);
                values.push_back(-above);
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, HUGE_VAL);
            }
        }
    }
    int mismatches = 0;
    for (double value : values) {
        if (General(value) != Printf("%g", value) && ++mismatches <= 10)
            ADD_FAILURE() << "%g differs for " << std::hexfloat << value << ": " << General(value);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
