#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "QvName.h"
#include "QvString.h"

namespace {

bool inChunk(const QvNameChunk *chunk, const char *p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto begin = reinterpret_cast<std::uintptr_t>(chunk->storage);
    return at >= begin && at < begin + QvNameChunk::storageSize;
}

// A text that no other test interns.
std::string unique(const char *tag, size_t length) {
    static int serial = 0;
    std::string text = std::string(tag) + std::to_string(serial++) + "_";
    text.resize(length, 'n');
    return text;
}

TEST(QvName, InterningGivesOneEntryPerText) {
    QvName a("Separator"), b(QvString("Separator")), c("separator");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.getString(), b.getString());
    EXPECT_TRUE(a != c);
    EXPECT_TRUE(a == "Separator");
    EXPECT_TRUE(a != "Separato");
    EXPECT_EQ(a.getLength(), 9);
    EXPECT_EQ(QvNameEntry::nameTableSize, 1999);

    QvName empty, fromEmptyText("");
    EXPECT_TRUE(empty == fromEmptyText);
    EXPECT_TRUE(!empty);
    EXPECT_FALSE(!a);
    EXPECT_EQ(QvNameEntry::insert(""), QvNameEntry::insert(""));
}

TEST(QvName, ChunkBoundaries) {
    // 4000 bytes with the NUL: a block of its own, the chunk is untouched.
    QvName("warm");  // make sure a chunk exists
    QvNameChunk *before = QvNameEntry::chunk;
    const int remainingBefore = before->remaining;
    const std::string ownBlock = unique("own", 3999);
    QvName big(ownBlock.c_str());
    EXPECT_EQ(QvNameEntry::chunk, before);
    EXPECT_EQ(before->remaining, remainingBefore);
    EXPECT_FALSE(inChunk(before, big.getString()));
    EXPECT_EQ(std::string(big.getString()), ownBlock);
    EXPECT_TRUE(big == QvName(ownBlock.c_str()));

    // 3999 bytes: into a chunk, a fresh one since the current has less room.
    QvName nearlyFull(unique("full", 3998).c_str());
    QvNameChunk *fresh = QvNameEntry::chunk;
    EXPECT_NE(fresh, before);
    EXPECT_EQ(fresh->next, before);
    EXPECT_TRUE(inChunk(fresh, nearlyFull.getString()));
    EXPECT_EQ(fresh->remaining, 1);

    // A 2-byte name does not fit in the 1 byte left: another chunk.
    QvName a("\x02");
    EXPECT_NE(QvNameEntry::chunk, fresh);
    EXPECT_TRUE(inChunk(QvNameEntry::chunk, a.getString()));
    EXPECT_EQ(QvNameEntry::chunk->remaining, QvNameChunk::storageSize - 2);

    // A name that fills the chunk exactly stays in it.
    QvName rest(unique("rest", 3995).c_str());
    QvNameChunk *current = QvNameEntry::chunk;
    EXPECT_EQ(current->remaining, 2);
    QvName b("\x03");
    EXPECT_EQ(QvNameEntry::chunk, current);
    EXPECT_EQ(current->remaining, 0);
    EXPECT_TRUE(inChunk(current, b.getString()));
    EXPECT_STREQ(a.getString(), "\x02");
}

TEST(QvName, EntriesSharingABucketStayReachable) {
    const std::string first = unique("bucket", 12);
    const uint32_t bucket = QvString::hash(first.c_str()) % 1999u;
    std::string second;
    for (int i = 0; second.empty(); i++) {
        const std::string candidate = "collide" + std::to_string(i);
        if (QvString::hash(candidate.c_str()) % 1999u == bucket && candidate != first)
            second = candidate;
    }
    const QvNameEntry *firstEntry = QvNameEntry::insert(first.c_str());
    const int displacedBefore = QvNameEntry::displacedEntries.getLength();
    const QvNameEntry *secondEntry = QvNameEntry::insert(second.c_str());
    const int displacedAfter = QvNameEntry::displacedEntries.getLength();

    // Unless the candidate was interned earlier, the first entry was pushed
    // down its chain and recorded.
    if (displacedAfter != displacedBefore) {
        EXPECT_EQ(displacedAfter, displacedBefore + 1);
        EXPECT_EQ(QvNameEntry::displacedEntries[displacedAfter - 1], firstEntry);
    }
    EXPECT_EQ(QvNameEntry::insert(first.c_str()), firstEntry);
    EXPECT_EQ(QvNameEntry::insert(second.c_str()), secondEntry);
    EXPECT_NE(firstEntry, secondEntry);
}

TEST(QvName, CharacterClasses) {
    struct Case {
        char c;
        bool identStart, ident, nodeName;
    };
    const Case cases[] = {
        {'a', true, true, true},
        {'Z', true, true, true},
        {'_', true, true, true},
        {'7', false, true, true},
        {'.', false, false, true},
        {'-', false, false, true},
        {'|', false, false, true},
        {'+', false, false, false},
        {'\'', false, false, false},
        {'"', false, false, false},
        {'\\', false, false, false},
        {'{', false, false, false},
        {'}', false, false, false},
        {' ', false, false, false},
        {'\t', false, false, false},
        {'\n', false, false, false},
        {'\x7f', false, false, false},
        {'\x01', false, false, false},
        // Above 0x7F: neither letter nor digit nor space, as in the "C" locale.
        {'\xE9', false, false, true},
        {'\xFF', false, false, true},
    };
    for (const Case &c : cases) {
        const int code = static_cast<unsigned char>(c.c);
        EXPECT_EQ(QvName::isIdentStartChar(c.c), c.identStart) << code;
        EXPECT_EQ(QvName::isNodeNameStartChar(c.c), c.identStart) << code;
        EXPECT_EQ(QvName::isIdentChar(c.c), c.ident) << code;
        EXPECT_EQ(QvName::isNodeNameChar(c.c), c.nodeName) << code;
    }
}

}  // namespace
