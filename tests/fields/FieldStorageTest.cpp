// Storage of the multiple-value fields: growth while a list is read, the
// count after shorter and empty lists, and the string slots.

#include <gtest/gtest.h>

#include <string>

#include "FieldTestSupport.h"
#include "QvMFLong.h"
#include "QvMFString.h"
#include "QvMFVec3f.h"
#include "QvName.h"

namespace {

// "[0, 1, 2, ...]" with count values (count 1 gives one bracketed value).
std::string longList(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += (i ? ", " : "") + std::to_string(i);
    return text + "]";
}

struct GrowthCase {
    int count;           // values in the list read
    int plainCapacity;   // capacity of a plain field afterwards
    int stringCapacity;  // capacity of a string field afterwards
};

// From the constructor's one value: the second value grows to twice the
// floor (64 plain, 32 strings); then the capacity doubles when the count
// reaches it. Once a long plain list is read, room of 4096 values or more
// beyond it (and at least an eighth of it) is given back.
const GrowthCase growthCases[] = {
    {1, 1, 1},
    {2, 128, 64},
    {3, 128, 64},
    {63, 128, 64},
    {64, 128, 128},
    {127, 128, 128},
    {128, 256, 256},
    {200, 256, 256},
    {256, 512, 512},
    {1000, 1024, 1024},
    {5000, 8192, 8192},
    {10000, 10000, 16384},
    {16383, 16384, 16384},
};

TEST(MFieldGrowth, CapacityAfterReadingAList) {
    for (const GrowthCase &c : growthCases) {
        SCOPED_TRACE(c.count);
        const std::string text = longList(c.count);

        QvMFLong numbers;
        TextInput numberInput(text);
        ASSERT_EQ(numbers.read(numberInput.get(), QvName("f")), 1);
        EXPECT_EQ(numbers.num, c.count);
        EXPECT_EQ(numbers.capacity, c.plainCapacity);
        for (int i = 0; i < c.count; ++i) ASSERT_EQ(numbers.values[i], i);

        QvMFString strings;
        TextInput stringInput(text);
        ASSERT_EQ(strings.read(stringInput.get(), QvName("f")), 1);
        EXPECT_EQ(strings.num, c.count);
        EXPECT_EQ(strings.capacity, c.stringCapacity);
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(std::string(strings.values[i]->getString()), std::to_string(i));
        // Every slot, used or not, holds its own string.
        for (int i = 0; i < strings.capacity; ++i) {
            ASSERT_NE(strings.values[i], nullptr);
            for (int j = 0; j < i; ++j) ASSERT_NE(strings.values[i], strings.values[j]);
        }
    }
}

TEST(MFieldGrowth, ResizeRules) {
    QvMFVec3f field;
    EXPECT_EQ(field.num, 1);
    EXPECT_EQ(field.capacity, 1);
    field.values[0][0] = 7;

    field.setValueCount(1);  // same count: nothing happens
    EXPECT_EQ(field.capacity, 1);

    field.resizeValues(500);  // larger than twice the floor: exactly n
    EXPECT_EQ(field.capacity, 500);
    EXPECT_EQ(field.num, 500);
    EXPECT_EQ(field.values[0][0], 7);

    field.resizeValues(10);  // never shrinks
    EXPECT_EQ(field.capacity, 500);
    EXPECT_EQ(field.num, 10);

    field.resizeValues(0);  // releases
    EXPECT_EQ(field.values, nullptr);
    EXPECT_EQ(field.capacity, 0);
    EXPECT_EQ(field.num, 0);

    field.resizeValues(3);  // allocates again, exactly n
    EXPECT_EQ(field.capacity, 3);
    EXPECT_EQ(field.num, 3);

    // Only slots within the count are read into.
    TextInput input("1 2 3");
    EXPECT_EQ(field.readValueAt(input.get(), 3), 0);
    EXPECT_EQ(field.readValueAt(input.get(), -1), 0);
    EXPECT_EQ(field.readValueAt(input.get(), 2), 1);
    EXPECT_EQ(fieldText(field), "0 0 0, 0 0 0, 1 2 3");
}

// Each occurrence of a field reads a whole new list: shorter lists lower the
// count and keep the storage, an empty list releases it, and a later list
// allocates again.
TEST(MFieldGrowth, LaterListsReplaceEarlierOnes) {
    QvMFLong numbers;
    {
        TextInput input(longList(8));
        ASSERT_EQ(numbers.read(input.get(), QvName("f")), 1);
    }
    {
        TextInput input("[10, 11, 12, 13, 14]");
        ASSERT_EQ(numbers.read(input.get(), QvName("f")), 1);
    }
    EXPECT_EQ(fieldText(numbers), "10, 11, 12, 13, 14");
    EXPECT_EQ(numbers.capacity, 128);
    {
        TextInput input("42");
        ASSERT_EQ(numbers.read(input.get(), QvName("f")), 1);
    }
    EXPECT_EQ(fieldText(numbers), "42");
    EXPECT_EQ(numbers.capacity, 128);

    QvMFString strings;
    {
        TextInput input("[\"a\", \"b\", \"c\"]");
        ASSERT_EQ(strings.read(input.get(), QvName("f")), 1);
    }
    {
        TextInput input("[]");
        ASSERT_EQ(strings.read(input.get(), QvName("f")), 1);
    }
    EXPECT_EQ(strings.num, 0);
    EXPECT_EQ(strings.capacity, 0);
    EXPECT_EQ(strings.values, nullptr);
    {
        TextInput input("[ \"x\" ]");
        ASSERT_EQ(strings.read(input.get(), QvName("f")), 1);
    }
    EXPECT_EQ(fieldText(strings), "x");
    EXPECT_EQ(strings.capacity, 1);

    // A slot beyond num that held a string is emptied before it is refilled.
    {
        TextInput input("[\"long text\", b]");
        ASSERT_EQ(strings.read(input.get(), QvName("f")), 1);
    }
    {
        TextInput input("[c]");
        ASSERT_EQ(strings.read(input.get(), QvName("f")), 1);
    }
    {
        TextInput input("[d, e]");
        ASSERT_EQ(strings.read(input.get(), QvName("f")), 1);
    }
    EXPECT_EQ(fieldText(strings), "d, e");
}

}  // namespace
