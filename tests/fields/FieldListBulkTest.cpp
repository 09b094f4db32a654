// Long number lists, where the numeric fields read runs of plain elements in
// bulk from the tokenizer's buffer: the values against the C library's
// conversions, and every other form mixed in (comments, line feeds,
// hexadecimal, overlong numbers, bytes that end the text, errors) against
// the generic list reader, which reads every value token by token.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "FieldTestSupport.h"
#include "MessageCapture.h"
#include "QvMFColor.h"
#include "QvMFFloat.h"
#include "QvMFLong.h"
#include "QvMFVec2f.h"
#include "QvMFVec3f.h"

namespace {

// Separators after a value: the comma right after it or after blanks and
// line feeds, then blanks and line feeds before the next value.
const char *const separators[] = {", ", ",\n  ", " ,\t", "\r\n,", ",", " \n , \n"};

// Texts of one number of each kind, in the forms bulk reading takes and in
// those it leaves to the token reads (which must give the same values).
const char *const integerForms[] = {
    "0",           "-1",   "+7",  "123456789", "999999999", "-999999999", "2147483647",
    "-2147483648", "0x1F", "017", "-0x10",     "00",        "0x7fffffff"};
const char *const realForms[] = {"0",
                                 "-0",
                                 "0.0007",
                                 "1.",
                                 ".5",
                                 "+.25",
                                 "-3.14159",
                                 "1e5",
                                 "2.5E-3",
                                 "6.02e23",
                                 "1e-50",
                                 "0.1234567890123456789",
                                 "00000000000000000000012.5",
                                 "9007199254740993",
                                 "4503599627370497.5"};

// Interruptions before a number that only the token reads handle.
const char *const interruptions[] = {" # a comment, with a comma\n", "\n\n\n", " #\n\t"};

struct ListRead {
    std::string errors;
    std::string rest;
    int ok;
    int line;
};

// Reads text into field with the typed reader (bulk) or the generic one.
template <class Field>
ListRead readList(Field &field, const std::string &text, bool generic) {
    TextInput input(text);
    MessageCapture messages;
    const int ok = generic ? static_cast<QvMField &>(field).QvMField::readValue(input.get())
                           : field.readValue(input.get());
    ListRead read{messages.take(), std::string(), ok, input->getLineNumber()};
    read.rest = input.rest();
    return read;
}

// The typed reader against the generic one on the same text: the result,
// the count, every value bit for bit, the messages, the line and the rest.
// (Only the typed reader gives back unused room afterwards, so the
// capacities may differ.)
template <class Field>
void expectSameAsGeneric(const std::string &text, int expectedOk) {
    Field typed, generic;
    const ListRead a = readList(typed, text, false);
    const ListRead b = readList(generic, text, true);
    EXPECT_EQ(a.ok, expectedOk);
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.errors, b.errors);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.rest, b.rest);
    ASSERT_EQ(typed.num, generic.num);
    EXPECT_EQ(std::memcmp(typed.values, generic.values, sizeof typed.values[0] * typed.num), 0);
}

// A list of count elements of components numbers each, drawn from forms,
// with interruptions among them when mixed; expected gets the values as
// strtol (base 0) / strtod read them, narrowed as the field type does.
template <class Number>
std::string makeList(int count, int components, const std::vector<const char *> &forms, bool mixed,
                     std::mt19937 &random, std::vector<Number> &expected) {
    std::string text = "[\n";
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < components; ++k) {
            const char *number = forms[random() % forms.size()];
            if (k) text += (random() % 4) ? " " : "\n\t";
            if (mixed && random() % 50 == 0)
                text += interruptions[random() % (sizeof interruptions / sizeof *interruptions)];
            text += number;
            if constexpr (std::is_same_v<Number, int>)
                expected.push_back(static_cast<int>(std::strtol(number, nullptr, 0)));
            else
                expected.push_back(static_cast<float>(std::strtod(number, nullptr)));
        }
        text += separators[random() % (sizeof separators / sizeof *separators)];
    }
    return text + "]";
}

template <class Field, class Number>
void checkValues(const Field &field, const std::vector<Number> &expected, int components) {
    ASSERT_EQ(static_cast<size_t>(field.num) * components, expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        Number value;
        std::memcpy(&value, reinterpret_cast<const char *>(field.values) + i * sizeof(Number),
                    sizeof value);
        ASSERT_EQ(value, expected[i]) << "number " << i;
    }
}

// Lists over several blocks of the tokenizer, so that elements also
// straddle the end of a block; plain only, and mixed with the forms that
// interrupt bulk reading.
template <class Field, class Number>
void checkLists(int components, const char *const *forms, size_t formCount) {
    const std::vector<const char *> formList(forms, forms + formCount);
    std::mt19937 random(components * 31 + static_cast<int>(formCount));
    for (const bool mixed : {false, true}) {
        SCOPED_TRACE(mixed ? "mixed" : "plain");
        std::vector<Number> expected;
        const std::string text = makeList(30000, components, formList, mixed, random, expected);
        Field field;
        const ListRead read = readList(field, text, false);
        EXPECT_EQ(read.ok, 1);
        EXPECT_EQ(read.errors, "");
        checkValues(field, expected, components);
        int lines = 1;
        for (char c : text) lines += c == '\n';
        EXPECT_EQ(read.line, lines);
        expectSameAsGeneric<Field>(text, 1);
    }
}

TEST(FieldListBulk, LongListsReadTheValuesOfTheTokenReads) {
    checkLists<QvMFLong, int>(1, integerForms, sizeof integerForms / sizeof *integerForms);
    checkLists<QvMFFloat, float>(1, realForms, sizeof realForms / sizeof *realForms);
    checkLists<QvMFVec2f, float>(2, realForms, sizeof realForms / sizeof *realForms);
    checkLists<QvMFVec3f, float>(3, realForms, sizeof realForms / sizeof *realForms);
    checkLists<QvMFColor, float>(3, realForms, sizeof realForms / sizeof *realForms);
}

// Endings and faults placed after a long plain run, each also at every
// distance from the end of the first block, where bulk reading stops
// early: the result, messages and line must be those of the token reads.
TEST(FieldListBulk, EndingsAndFaultsAfterARunMatchTheTokenReads) {
    using namespace std::string_literals;
    struct Case {
        std::string tail;  // may hold NUL bytes
        int ok;
    };
    const Case vectorCases[] = {
        {"1 2 3]"s, 1},          {"1 2 3,]"s, 1},         {"1 2 3 , \n ]"s, 1},
        {"1 2 3, # end\n]"s, 1}, {"1 2 3 4]"s, 0},        {"1 2;"s, 0},
        {"1 2\n\n3 x]"s, 0},     {"1 2 3,\n 4 5]"s, 0},   {"1 2 3\xFF, 4 5 6]"s, 1},
        {"1 2 3,\xFF"s, 0},      {"1 2 3,\0 4 5 6]"s, 0}, {"1 2 3, 4 5 6"s, 0},
        {"1.5.5 2,]"s, 1},       {"1 2 0x3,]"s, 0},       {"1e 2 3]"s, 0},
    };
    const Case integerCases[] = {
        {"5]"s, 1},      {"5,]"s, 1},   {"5 ,\n]"s, 1},    {"5 6]"s, 0},
        {"5;"s, 0},      {"5.5,]"s, 0}, {"0x,]"s, 0},      {"5\xFF, 6]"s, 1},
        {"5,\0 6]"s, 0}, {"-,]"s, 0},   {"5, # 6\n]"s, 1},
    };
    // A run of plain elements that ends near the end of the first block:
    // the tail starts at distances around the margin bulk reading keeps.
    const std::string vectorElement = "0.5 1 2,\n";
    const std::string integerElement = "12, ";
    const size_t block = QvInput::bufferSize;
    for (int shift = 0; shift < 48; shift += 3) {
        SCOPED_TRACE(shift);
        std::string head = "[";
        while (head.size() + vectorElement.size() < block - shift) head += vectorElement;
        for (const Case &c : vectorCases) {
            SCOPED_TRACE(c.tail);
            expectSameAsGeneric<QvMFVec3f>(head + c.tail + std::string(64, ' '), c.ok);
        }
        head = "[";
        while (head.size() + integerElement.size() < block - shift) head += integerElement;
        for (const Case &c : integerCases) {
            SCOPED_TRACE(c.tail);
            expectSameAsGeneric<QvMFLong>(head + c.tail + std::string(64, ' '), c.ok);
        }
    }
}

}  // namespace
