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

std::string General(double value) {
    char buffer[ZylNumberText::kMaxGeneralLength];
    return std::string(buffer, ZylNumberText::FormatGeneral(buffer, value));
}

std::string Fixed(double value) {
    char buffer[ZylNumberText::kMaxFixedLength];
    return std::string(buffer, ZylNumberText::FormatFixed(buffer, value));
}

std::string Printf(const char *format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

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
        const float narrowed = static_cast<float>(value);
        EXPECT_EQ(General(narrowed), Printf("%g", narrowed)) << std::hexfloat << narrowed;
    }
}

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
    EXPECT_EQ(General(nan), Printf("%g", nan));
    EXPECT_EQ(General(-nan), Printf("%g", -nan));
    EXPECT_EQ(Fixed(-inf), "-inf");
}

TEST(NumberText, IntMatchesPrintf) {
    const int values[] = {0, 1, -1, 9, 10, 2147483647, -2147483647 - 1, 123456789, -42};
    for (int value : values) {
        char buffer[ZylNumberText::kMaxIntLength];
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(std::string(buffer, ZylNumberText::FormatInt(buffer, value)), expected);
    }
}

// Values whose seventh significant digit is an exact 5 sit on a rounding tie,
// which printf breaks to the even digit.
TEST(NumberText, ExactTiesRoundLikePrintf) {
    int mismatches = 0;
    for (int k = 100000; k < 1000000 && mismatches < 10; ++k) {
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
        std::memcpy(&value, &bits, sizeof value);
        if (General(value) != Printf("%g", value)) {
            ++mismatches;
            ADD_FAILURE() << "%g differs for " << std::hexfloat << value;
        }
    }
    std::uniform_real_distribution<double> moderate(-1e7, 1e7);
    std::uniform_int_distribution<int> decade(-12, 12);
    for (int i = 0; i < 100000 && mismatches < 10; ++i) {
        const double value = moderate(random) * std::pow(10.0, decade(random));
        if (Fixed(value) != Printf("%f", value) || General(value) != Printf("%g", value)) {
            ++mismatches;
            ADD_FAILURE() << "differs for " << std::hexfloat << value;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
