/*
 * Pins down how the string class stores, assigns, appends and hashes text. Each test drives one
 * string through a chain of changes and reads length, capacity and the inline flag after them, so
 * the order of the statements matters: a capacity is often left over from an earlier step.
 * Capacity 0 goes with inline text; a heap block counts the terminator too.
 */
#include <gtest/gtest.h>

#include <string>

#include "QvString.h"

namespace {

TEST(QvString, InlineUpToThirtyCharactersThenExactHeapBlock) {
    QvString s;
    EXPECT_TRUE(s.isInline());
    EXPECT_TRUE(!s);

    s = std::string(30, 'a').c_str();
    EXPECT_TRUE(s.isInline());
    EXPECT_EQ(s.getLength(), 30);

    s = std::string(31, 'b').c_str();
    EXPECT_FALSE(s.isInline());
    EXPECT_EQ(s.getCapacity(), 32);
    EXPECT_TRUE(s == std::string(31, 'b').c_str());

    s = "short";
    EXPECT_TRUE(s.isInline());
    EXPECT_EQ(s.getCapacity(), 0);
    EXPECT_TRUE(s == "short");
}

TEST(QvString, LargerHeapBlockIsReusedAndNeverShrunk) {
    QvString s(std::string(40, 'x').c_str());
    EXPECT_EQ(s.getCapacity(), 41);
    s = std::string(35, 'y').c_str();
    // 35 characters need only 36, but the block of 41 is kept; 50 characters then exceed it and
    // get exactly 51.
    EXPECT_EQ(s.getCapacity(), 41);
    EXPECT_EQ(s.getLength(), 35);
    s = std::string(50, 'z').c_str();
    EXPECT_EQ(s.getCapacity(), 51);
}

TEST(QvString, AssignmentFromItsOwnText) {
    // 10 and 30 start inline, 31 and 60 on the heap. Dropping three characters turns 31 into 28,
    // so that case also moves from the heap back inline while its source lies in the old block.
    for (int length : {10, 30, 31, 60}) {
        std::string original;
        for (int i = 0; i < length; i++) original += static_cast<char>('a' + i % 26);
        QvString s(original.c_str());
        s = s.getString() + 3;
        EXPECT_EQ(std::string(s.getString()), original.substr(3)) << length;
        const QvString &alias = s;
        s = alias;
        EXPECT_EQ(std::string(s.getString()), original.substr(3)) << length;
    }
}

TEST(QvString, AppendGrowsToTheExactSize) {
    QvString s(std::string(30, 'a').c_str());
    s += "x";
    EXPECT_FALSE(s.isInline());
    EXPECT_EQ(s.getCapacity(), 32);
    s += "yz";
    EXPECT_EQ(s.getCapacity(), 34);
    EXPECT_EQ(std::string(s.getString()), std::string(30, 'a') + "xyz");

    QvString small("ab");
    small += "cd";
    EXPECT_TRUE(small.isInline());
    EXPECT_TRUE(small == "abcd");

    // Appending its own text: the source must survive the reallocation.
    QvString twice(std::string(31, 'q').c_str());
    twice += twice.getString();
    EXPECT_EQ(std::string(twice.getString()), std::string(62, 'q'));
}

TEST(QvString, CopiesAreIndependentAndMakeEmptyReturnsInline) {
    QvString a(std::string(40, 'a').c_str());
    QvString b(a);
    b = "other";
    EXPECT_EQ(a.getLength(), 40);
    EXPECT_TRUE(b != a.getString());

    a.makeEmpty(1);
    EXPECT_TRUE(!a);
    EXPECT_TRUE(a.isInline());
    EXPECT_TRUE(a == "");
}

TEST(QvString, HashValues) {
    struct Case {
        const char *text;
        uint32_t hash;
    };
    // Worked value for "abc": 97 ^ (98 << 5) ^ (99 << 10) = 98337.
    const Case cases[] = {
        {"", 0u},
        {"a", 97u},
        {"abc", 98337u},
        {"Separator", 123742513u},
        // A byte above 0x7F enters sign-extended.
        {"\xE9", 4294967273u},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QvString::hash(c.text), c.hash) << c.text;
        EXPECT_EQ(QvString(c.text).hash(), c.hash) << c.text;
    }
}

TEST(QvString, HashShiftReachesTwentyFourAndWrapsToFive) {
    // Bytes 1 to 25 use shifts 0, 5, ..., 19, 24; byte 26 uses 5.
    const std::string prefix(24, 'a');
    // The two strings differ in their last byte only, so XOR cancels the shared bytes and leaves
    // 'a' ^ 'b' = 3 at that byte's shift.
    EXPECT_EQ(QvString::hash((prefix + "b").c_str()) ^ QvString::hash((prefix + "a").c_str()),
              uint32_t('a' ^ 'b') << 24);
    EXPECT_EQ(QvString::hash((prefix + "ab").c_str()) ^ QvString::hash((prefix + "aa").c_str()),
              uint32_t('a' ^ 'b') << 5);
}

}  // namespace
