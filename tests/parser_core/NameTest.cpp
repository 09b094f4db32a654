#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

// Texts that QvString::hash cannot tell apart: the byte pairs "Ab" and "ac"
// hash alike at any two positions whose shifts differ by 5, so each choice
// among `pairs` such positions gives the same value.
std::vector<std::string> textsSharingOneHash(int pairs) {
    std::vector<std::string> texts;
    for (int choice = 0; choice < (1 << pairs); choice++) {
        std::string text = "flood";  // shifts 0 to 20, then 1: pairs start after it
        for (int pair = 0; pair < pairs; pair++) {
            text += (choice >> pair) & 1 ? "ac" : "Ab";
            // The shifts run by 5 and wrap after 20: a pair straddling a wrap
            // would not cancel, so pairs sit at shifts 1,6 / 11,16 and a
            // spacer at 21.
            if (pair % 2 == 1) text += "x";
        }
        texts.push_back(text);
    }
    return texts;
}

// Interns a flood of texts sharing one QvString::hash value and checks the
// table: it has grown past its first size, every entry still reports
// QvString::hash and is found again, the flood spreads over many buckets, and
// every entry is either a bucket head or recorded as displaced (so clean-up
// reaches each exactly once).
bool floodSpreadsOverTheTable() {
    bool ok = true;
    const std::vector<std::string> flood = textsSharingOneHash(12);
    const uint32_t shared = QvString::hash(flood[0].c_str());
    std::vector<const QvNameEntry *> entries;
    for (const std::string &text : flood) {
        ok = ok && QvString::hash(text.c_str()) == shared;
        entries.push_back(QvNameEntry::insert(text.c_str()));
    }
    for (size_t i = 0; i < flood.size(); i++) {
        ok = ok && QvNameEntry::insert(flood[i].c_str()) == entries[i];
        ok = ok && entries[i]->getHashCode() == shared && entries[i]->isEqual(flood[i].c_str());
    }
    ok = ok && QvNameEntry::nameTableSize > QvNameEntry::tableSize;
    ok = ok && QvNameEntry::numEntries >= static_cast<int>(flood.size());

    const std::set<const QvNameEntry *> floodEntries(entries.begin(), entries.end());
    int heads = 0, floodHeads = 0;
    for (int i = 0; i < QvNameEntry::nameTableSize; i++) {
        heads += QvNameEntry::nameTable[i] != nullptr;
        floodHeads += floodEntries.count(QvNameEntry::nameTable[i]) != 0;
    }
    ok = ok && floodEntries.size() == flood.size();
    ok = ok && heads + QvNameEntry::displacedEntries.getLength() == QvNameEntry::numEntries;
    // Placed by QvString::hash they would share one bucket, and one head.
    return ok && floodHeads > static_cast<int>(flood.size()) / 2;
}

// Run in a child process: the grown table shows in the size that the other
// tests read.
TEST(QvName, TableGrowsAndPlacesByTheWholeText) {
    EXPECT_EXIT(std::_Exit(floodSpreadsOverTheTable() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Four threads intern the same 30000 new texts at once, each in its own
// order, while the table grows many times over; every thread must get the
// one entry of each text, and the table must hold each text once.
bool concurrentInterningAgrees() {
    const int threads = 4, texts = 30000;
    std::vector<std::string> words;
    for (int i = 0; i < texts; i++) words.push_back("concurrent" + std::to_string(i));
    const int before = QvNameEntry::numEntries;
    std::vector<std::vector<const QvNameEntry *>> seen(threads,
                                                       std::vector<const QvNameEntry *>(texts));
    {
        std::vector<std::thread> running;
        for (int t = 0; t < threads; t++)
            running.emplace_back([&words, &seen, t] {
                // Even threads forwards, odd ones backwards, from different starts.
                for (int k = 0; k < texts; k++) {
                    const int step = t % 2 == 0 ? k : texts - 1 - k;
                    const int i = (step + t * (texts / threads)) % texts;
                    seen[t][i] = QvNameEntry::insert(words[i].c_str());
                    // A text interned before is found again at once.
                    if (QvNameEntry::insert(words[i].c_str()) != seen[t][i]) seen[t][i] = nullptr;
                }
            });
        for (std::thread &thread : running) thread.join();
    }
    bool ok = QvNameEntry::numEntries == before + texts;
    for (int i = 0; i < texts; i++) {
        ok = ok && seen[0][i] != nullptr && seen[0][i]->isEqual(words[i].c_str());
        for (int t = 1; t < threads; t++) ok = ok && seen[t][i] == seen[0][i];
    }
    int heads = 0;
    for (int i = 0; i < QvNameEntry::nameTableSize; i++)
        heads += QvNameEntry::nameTable[i] != nullptr;
    ok = ok && heads + QvNameEntry::displacedEntries.getLength() == QvNameEntry::numEntries;
    return ok && QvNameEntry::nameTableSize > 4 * QvNameEntry::tableSize;
}

// In a child process, like the other growth test.
TEST(QvName, ConcurrentInterningGivesOneEntryPerText) {
    EXPECT_EXIT(std::_Exit(concurrentInterningAgrees() ? 0 : 1), ::testing::ExitedWithCode(0), "");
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
