// DEF and USE lines of shared reps, one set of definitions per orientation.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "WriterFixture.h"
#include "Zyl4x4Matrix.h"
#include "ZylDitoTable.h"

namespace {

// Reps are identified by address only and never dereferenced by the table,
// so plain storage stands in for them.
ZylRep *FakeRep(int &storage) { return reinterpret_cast<ZylRep *>(&storage); }

// The line naming the `number`-th rep the writer named (from 1).
std::string Line(const char *word, unsigned number, const char *suffix = "") {
    char text[64];
    std::snprintf(text, sizeof text, "%s _0x%x%s \n", word, number, suffix);
    return text;
}

Zyl4x4Matrix Mirror() {
    return Zyl4x4Matrix(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0), ZylMathVectorf(0, 0, 1),
                        ZylMathVectorf(0, 0, 0));
}

TEST_F(WriterTest, ARepMetAgainIsUsed) {
    int storage = 0;
    ZylRep *rep = FakeRep(storage);
    EXPECT_EQ(writer->IsDitoDefined(rep), 1);
    EXPECT_EQ(writer->IsDitoDefined(rep), 0);
    EXPECT_EQ(writer->IsDitoDefined(rep), 0);
    EXPECT_EQ(Take(), Line("DEF", 1) + Line("USE", 1) + Line("USE", 1));
}

TEST_F(WriterTest, MirroredContextGetsItsOwnDefinition) {
    int storage = 0;
    ZylRep *rep = FakeRep(storage);
    const Zyl4x4Matrix mirror = Mirror();
    writer->PushMatrix(nullptr);  // the bottom of the stack, as the unit transform is
    writer->PushMatrix(&mirror);
    ASSERT_EQ(writer->orientation, -1);
    Take();
    EXPECT_EQ(writer->IsDitoDefined(rep), 1);
    EXPECT_EQ(writer->IsDitoDefined(rep), 0);
    writer->PopMatrix();
    EXPECT_EQ(writer->IsDitoDefined(rep), 1);
    EXPECT_EQ(writer->IsDitoDefined(rep), 0);
    EXPECT_EQ(Take(), Line("DEF", 1, "i") + Line("USE", 1, "i") + Line("DEF", 1) + Line("USE", 1));
}

// Names are numbered in the order reps are first named, whatever their
// addresses: here the higher address comes first.
// Seventeen reps reach a second hexadecimal digit.
TEST_F(WriterTest, NamesAreNumberedInTheOrderOfTheirFirstWrite) {
    int storage[17] = {};
    std::string expected;
    for (int i = 16; i >= 0; --i) {
        EXPECT_EQ(writer->IsDitoDefined(FakeRep(storage[i])), 1);
        expected += Line("DEF", unsigned(17 - i));
    }
    EXPECT_EQ(writer->IsDitoDefined(FakeRep(storage[16])), 0);
    expected += Line("USE", 1);
    const std::string text = Take();
    EXPECT_EQ(text, expected);
    EXPECT_NE(text.find("DEF _0x11 \n"), std::string::npos);
    // Only characters allowed in a VRML name follow the DEF.
    for (char c : text.substr(4, text.find(' ', 4) - 4))
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << text;
}

TEST(DitoTable, KeyAndComparison) {
    int storage[2] = {0, 0};
    ZylRep *first = FakeRep(storage[0]);
    ZylRep *second = FakeRep(storage[1]);
    EXPECT_NE(ZylDitoTable::GetKey(first), ZylDitoTable::GetKey(second));
    EXPECT_EQ(ZylDitoTable::Compare(first, first), 0);
    EXPECT_EQ(ZylDitoTable::Compare(first, second), 1);
    ZylDitoTable table;
    EXPECT_NE(table.Insert(first), 0);
    EXPECT_NE(table.Insert(second), 0);
    EXPECT_EQ(table.Insert(first), 0);
}

}  // namespace
