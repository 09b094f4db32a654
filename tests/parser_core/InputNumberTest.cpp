/*
 * Checks how QvInput reads integers and reals from text, through the read overloads for the
 * different number types. Tables of short texts fix whether a read succeeds, the value it gives
 * and the characters it leaves, the last also after a failure. Other tests take the expected value
 * from strtol, strtoul, atof or strtod on the same text. For long and double, a value out of range
 * still succeeds and gives a limit, infinity or zero, whereas a number of more than 31 characters
 * is refused with its text consumed.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "CommaLocale.h"
#include "QvInput.h"
#include "TextInput.h"

namespace {

// Each number is read once near the end of the input and once followed by
// enough text for the tokenizer to read it within its buffer; both ways must
// give the same result and leave the same rest.
const std::string paddings[] = {"", std::string(64, ';')};

// For a refused text the value is not compared, but rest is: a failed read may have consumed
// something, as "- 5" loses its minus.
struct IntegerCase {
    const char *text;
    int ok;
    long value;
    const char *rest;  // what the read leaves in the input
};

TEST(QvInputIntegers, SignedForms) {
    // The values need a 64-bit long. Too large a number gives LONG_MAX or LONG_MIN and still
    // succeeds. The digit run is consumed as a whole even if the conversion stops early, so 09
    // gives 0 and leaves nothing, while 0.5 stops at the point.
    const IntegerCase cases[] = {
        {"42", 1, 42, ""},
        {"  \n-17,", 1, -17, ","},
        {"-0", 1, 0, ""},
        {"0.5", 1, 0, ".5"},
        {"999999999999999999 ", 1, 999999999999999999, " "},
        {"9999999999999999999 ", 1, LONG_MAX, " "},
        {"+7", 1, 7, ""},
        {"010", 1, 8, ""},
        {"09", 1, 0, ""},  // octal conversion stops at the 9
        {"0", 1, 0, ""},
        {"0x1f]", 1, 31, "]"},
        {"0xFF", 1, 255, ""},
        {"-0x10", 1, -16, ""},
        {"0X1F", 1, 0, "X1F"},  // only a lowercase x introduces hexadecimal
        {"12abc", 1, 12, "abc"},
        {"9223372036854775807", 1, LONG_MAX, ""},
        {"9223372036854775808", 1, LONG_MAX, ""},
        {"-9223372036854775808", 1, LONG_MIN, ""},
        {"-99999999999999999999999", 1, LONG_MIN, ""},
        {"0xffffffffffffffffffff", 1, LONG_MAX, ""},
        {"0777777777777777777777777", 1, LONG_MAX, ""},
        {"1234567890123456789012345678901", 1, LONG_MAX, ""},  // 31 characters fit
        {"0x ", 0, 0, " "},
        {"5\xFF"
         "6",
         1, 5, "6"},
        {"- 5", 0, 0, " 5"},
        {"+-5", 0, 0, "-5"},
        {"abc", 0, 0, "abc"},
        {"", 0, 0, ""},
    };
    for (const IntegerCase &c : cases) {
        for (const std::string &pad : paddings) {
            TextInput in(c.text + pad);
            // No case expects 12345, so a read that succeeds without storing a value is noticed.
            long value = 12345;
            EXPECT_EQ(in->read(value), c.ok) << c.text << pad.size();
            if (c.ok) {
                EXPECT_EQ(value, c.value) << c.text << pad.size();
            }
            EXPECT_EQ(in.rest(), c.rest + pad) << c.text << pad.size();
        }
    }
}

TEST(QvInputIntegers, NumbersLongerThanTheTextBufferFail) {
    // The shortest texts here have 32 characters, sign included, one more than the longest
    // accepted in the table of signed forms.
    for (const std::string &text : {std::string(32, '1'), "-" + std::string(31, '2'),
                                    "0x" + std::string(40, 'f'), std::string(100000, '9')}) {
        TextInput in(text + " 5");
        long value;
        EXPECT_EQ(in->read(value), 0) << text.size();
        // The whole digit run is consumed; reading goes on after it.
        EXPECT_EQ(in->read(value), 1);
        EXPECT_EQ(value, 5);
    }
}

TEST(QvInputIntegers, UnsignedForms) {
    struct Case {
        const char *text;
        int ok;
        unsigned long value;
        const char *rest;
    };
    // Values from 2^64 on give ULONG_MAX. A sign is left in the input, unlike in the signed form,
    // which consumes it even when the read fails.
    const Case cases[] = {
        {"42", 1, 42, ""},
        {"0x10", 1, 16, ""},
        {"017", 1, 15, ""},
        {"18446744073709551615", 1, ULONG_MAX, ""},
        {"18446744073709551616", 1, ULONG_MAX, ""},
        {"-1", 0, 0, "-1"},  // no sign: the minus is pushed back
        {"+1", 0, 0, "+1"},
    };
    for (const Case &c : cases) {
        TextInput in(c.text);
        unsigned long value = 12345;
        EXPECT_EQ(in->read(value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        EXPECT_EQ(in.rest(), c.rest) << c.text;
    }
}

TEST(QvInputIntegers, NarrowFormsKeepTheLowBits) {
    TextInput in("70000 65535 4294967297 65537 -1");
    short s;
    unsigned short us;
    int i;
    unsigned int ui;
    ASSERT_TRUE(in->read(s));
    // Values are cut, not clamped: 70000 becomes 4464, 65535 becomes -1 as a short, and
    // 4294967297, which is 2^32 + 1, becomes 1 as an int.
    EXPECT_EQ(s, 70000 - 65536);
    ASSERT_TRUE(in->read(s));
    EXPECT_EQ(s, -1);
    ASSERT_TRUE(in->read(i));
    EXPECT_EQ(i, 1);
    ASSERT_TRUE(in->read(us));
    EXPECT_EQ(us, 1);
    EXPECT_FALSE(in->read(ui));
}

TEST(QvInputIntegers, SameResultsAsStrtolAndStrtoulInBaseZero) {
    // Base zero lets strtol pick octal, decimal or hexadecimal from the prefix, the same choice
    // the reader has to make. Some texts are out of range for one type only: 18446744073709551614
    // is clamped to LONG_MAX as a long but fits an unsigned long.
    const std::string digits[] = {"0",
                                  "7",
                                  "8",
                                  "19",
                                  "999999999999999999",
                                  "1000000000000000000",
                                  "0x7fffffff",
                                  "0xffffffff",
                                  "2147483648",
                                  "4294967296",
                                  "0x8000000000000000",
                                  "01777777777777777777777",
                                  "02000000000000000000000",
                                  "9223372036854775806",
                                  "18446744073709551614",
                                  "0xdeadBEEF",
                                  "00",
                                  "0089"};
    for (const std::string &d : digits) {
        for (const char *sign : {"", "-", "+"}) {
            const std::string text = sign + d;
            for (const std::string &pad : paddings) {
                TextInput in(text + pad);
                long value;
                ASSERT_TRUE(in->read(value)) << text;
                EXPECT_EQ(value, std::strtol(text.c_str(), nullptr, 0)) << text << pad.size();
            }
        }
        // Read without signs, because the unsigned form refuses them although strtoul takes them.
        TextInput in(d);
        unsigned long value;
        ASSERT_TRUE(in->read(value)) << d;
        EXPECT_EQ(value, std::strtoul(d.c_str(), nullptr, 0)) << d;
    }
}

struct RealCase {
    const char *text;
    int ok;
    double value;
    const char *rest;
};

TEST(QvInputReals, AcceptedAndRefusedForms) {
    // A number needs a digit before the exponent, and the exponent needs one of its own: e5 is
    // refused untouched, while 1e is refused with both characters gone. A second point ends the
    // number, so 1.5.5 gives 1.5. Overflow gives an infinity and underflow zero, both as
    // successful reads. The text with 20 decimals has exactly 31 characters and is still accepted.
    const RealCase cases[] = {
        {"5", 1, 5.0, ""},
        {"-5", 1, -5.0, ""},
        {"+.5", 1, 0.5, ""},
        {".5", 1, 0.5, ""},
        {"5.", 1, 5.0, ""},
        {"1e5", 1, 1e5, ""},
        {"1E+2", 1, 100.0, ""},
        {"1.5E-3,", 1, 1.5e-3, ","},
        {"-0.25]", 1, -0.25, "]"},
        {"3.e2", 1, 300.0, ""},
        {"1.5.5", 1, 1.5, ".5"},
        {"1e400", 1, HUGE_VAL, ""},
        {"-1e400", 1, -HUGE_VAL, ""},
        {"12345678901234567890e300", 1, HUGE_VAL, ""},
        {"1e-400", 1, 0.0, ""},
        {"0.0000000000001e-320", 1, 0.0, ""},
        {"4.9e-324", 1, 4.9e-324, ""},
        {"1234567890.12345678901234567890", 1, 1234567890.12345678901234567890, ""},
        {"1234567890.123456789012345678901", 0, 0, ""},  // 32 characters
        {"7\xFF"
         "8",
         1, 7.0, "8"},  // the 0xFF byte ends the number and is consumed
        {".", 0, 0, ""},
        {"-.", 0, 0, ""},
        {"e5", 0, 0, "e5"},
        {"1e ", 0, 0, " "},
        {"1e+", 0, 0, ""},
        {"- 1", 0, 0, " 1"},
        {"", 0, 0, ""},
    };
    for (const RealCase &c : cases) {
        for (const std::string &pad : paddings) {
            TextInput in(c.text + pad);
            double value = 12345;
            EXPECT_EQ(in->read(value), c.ok) << c.text << pad.size();
            if (c.ok) {
                EXPECT_EQ(value, c.value) << c.text << pad.size();
            }
            EXPECT_EQ(in.rest(), c.rest + pad) << c.text << pad.size();
        }
    }
}

TEST(QvInputReals, SameValuesAsAtofInTheCLocale) {
    // Some of these have no exact double: 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and rounds to the even one, 9007199254740992.
    const char *texts[] = {"0.1",
                           "3.14159265358979323846",
                           "1e-5",
                           "-2.5e-7",
                           "6.02214076e23",
                           "0.30000000000000004",
                           "123456789012345678",
                           "2.2250738585072014e-308",
                           "1.7976931348623157e308",
                           "9007199254740993",
                           ".000001234",
                           "5e-324",
                           "1.0000000000000001110223024625"};
    // atof takes its decimal point from the locale, so the expected values would be wrong under a
    // decimal comma.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    for (const char *text : texts) {
        for (const std::string &pad : paddings) {
            TextInput in(text + pad);
            double value;
            ASSERT_TRUE(in->read(value)) << text;
            EXPECT_EQ(value, std::atof(text)) << text << pad.size();
        }
    }
}

// The bit pattern, so that -0.0 and 0.0 differ.
uint64_t bitsOf(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

TEST(QvInputReals, QuickConversionMatchesStrtodBitForBit) {
    // Texts around the limits of the exact product / quotient of a mantissa
    // and a power of ten (2^53, 10^22, 19 significant digits), then random
    // forms. All are read from one input with text after them, so nearly
    // all are read within the buffer.
    std::vector<std::string> texts = {"-0",
                                      "-0.0",
                                      "0e5",
                                      "-0e-30",
                                      "00012.5",
                                      "0.0000000000000000000001",
                                      "9007199254740992",
                                      "9007199254740993",
                                      "9007199254740991e3",
                                      "1e22",
                                      "1e23",
                                      "1e-22",
                                      "1e-23",
                                      "123e20",
                                      "1.5e-21",
                                      "1234567890123456789",
                                      "12345678901234567890",
                                      "0.1234567890123456789",
                                      "0.12345678901234567891",
                                      "4503599627370497.5",
                                      "-8.98846567431158e307",
                                      "2.5e-300"};
    // More than 19 digits of which few are significant, which take the
    // general conversion: the value must not depend on it.
    for (const char *t :
         {"0.00000000000000000001234", "000000000000000000001.5", "-0.000000000000000000000000000",
          "1234567890123456789.5", "100000000000000000000e-20"})
        texts.push_back(t);
    // A fixed seed gives the same texts in each run, and plain remainders keep them the same
    // across standard libraries, whose distributions may differ.
    std::mt19937 random(2024);
    for (int i = 0; i < 20000; i++) {
        std::string t;
        if (random() % 4 == 0) t += (random() % 2) ? "-" : "+";
        const int digits = 1 + static_cast<int>(random() % 20);
        // Ranges from -1 to digits. At 0 the text starts with the point, as in .5; at digits none
        // is written either, since k stops one short.
        const int point = static_cast<int>(random() % (digits + 2)) - 1;  // -1: none
        for (int k = 0; k < digits; k++) {
            if (k == point) t += '.';
            t += static_cast<char>('0' + random() % 10);
        }
        // Exponents run from -30 to 30; the cast comes before the subtraction because the
        // generator's type is unsigned. The longest random text has 26 characters (sign, 20
        // digits, point, e-30), within the limit of 31.
        if (random() % 3 == 0) t += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        texts.push_back(t);
    }
    std::string input;
    // One line feed per text separates the numbers and makes the line count a check on how many
    // were passed.
    for (const std::string &t : texts) input += t + "\n";
    input += std::string(64, ';');
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    TextInput in(input);
    for (const std::string &t : texts) {
        double value;
        ASSERT_TRUE(in->read(value)) << t;
        EXPECT_EQ(bitsOf(value), bitsOf(std::strtod(t.c_str(), nullptr))) << t;
    }
    // The line feed after the last number is still unread, so n texts give line n, not n + 1.
    EXPECT_EQ(in->getLineNumber(), static_cast<int>(texts.size()));
}

TEST(QvInputReals, DecimalCommaLocaleDoesNotChangeTheReading) {
    ZYL_USE_COMMA_LOCALE_OR_SKIP();
    for (const std::string &pad : paddings) {
        TextInput in("1.5 2,5" + pad);
        double first = 0, second = 0;
        EXPECT_TRUE(in->read(first));
        EXPECT_TRUE(in->read(second));
        // A conversion that followed the locale would stop at the point and give 1, and would read
        // 2,5 as 2.5.
        EXPECT_EQ(first, 1.5);
        EXPECT_EQ(second, 2.0);  // the comma separates list values
    }
    // The locale belongs to the whole process, so later tests would inherit the comma. The checks
    // above use EXPECT, which does not return early, so a failed one still leads here.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(QvInputReals, FloatFormAndLongTexts) {
    // Beyond the float range the nearest float is taken, as IEEE rounding
    // gives it: the largest float below half an ulp above it, else infinity.
    TextInput in("0.1 3.4028235e38 3.40282356e38 3.40282357e38 -1e39 1e-50");
    float f;
    // The halfway mark lies near 3.402823568e38: 3.40282356e38 is below it and gives FLT_MAX,
    // 3.40282357e38 is above it and gives infinity. 1e-50 is less than half the smallest float and
    // gives 0.
    const float expected[] = {0.1f, FLT_MAX, FLT_MAX, HUGE_VALF, -HUGE_VALF, 0.0f};
    for (float e : expected) {
        ASSERT_TRUE(in->read(f));
        EXPECT_EQ(f, e);
    }
    // Longer than 31 characters: refused, the run is consumed.
    TextInput longer("0." + std::string(40, '3') + " 2");
    double d;
    EXPECT_FALSE(longer->read(d));
    EXPECT_TRUE(longer->read(d));
    EXPECT_EQ(d, 2.0);
}

}  // namespace
