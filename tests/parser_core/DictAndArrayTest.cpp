/*
 * Checks the parser core's containers and its clean-up. QvDict is tested for new and replaced
 * keys, misses and growth, QvPtrArray for its capacity steps and both kinds of removal, and the
 * node array for the references it gives back when destroyed. The last test releases the global
 * tables in a child process, because the names and nodes used by the other tests depend on them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "QvChildArray.h"
#include "QvDict.h"
#include "QvName.h"
#include "QvNode.h"
#include "QvNodeArray.h"
#include "QvParserCleanup.h"
#include "QvPtrArray.h"
#include "TestNode.h"

namespace {

// Only the addresses matter: they are distinct pointers to store and compare, and the ints are not
// read.
int marks[8];

TEST(QvDict, EnterFindReplaceAndClear) {
    QvDict dict;
    EXPECT_EQ(dict.getTableSize(), 251);
    // Starts out non-null so that the failed find below can be seen to set it to null.
    void *value = &marks[7];

    EXPECT_EQ(dict.find(5, value), 0);
    EXPECT_EQ(value, nullptr);

    EXPECT_EQ(dict.enter(5, &marks[0]), 1);
    // With a table of 251, the keys 5 and 256 leave the same remainder, so a plain modulo would
    // put them in one bucket. Both must stay separate entries.
    EXPECT_EQ(dict.enter(5 + 251, &marks[1]), 1);
    // A key above 32 bits is kept whole, not confused with its low half.
    const QvDictKey wide = (static_cast<QvDictKey>(1) << 40) | 5;
    EXPECT_EQ(dict.enter(wide, &marks[2]), sizeof(QvDictKey) > 4 ? 1 : 0);

    // enter returns 1 for a new key and 0 when it replaces the value of a known one.
    EXPECT_EQ(dict.enter(5, &marks[3]), 0);
    EXPECT_EQ(dict.find(5, value), 1);
    EXPECT_EQ(value, &marks[3]);
    EXPECT_EQ(dict.find(5 + 251, value), 1);
    EXPECT_EQ(value, &marks[1]);

    // Key 0 is a key like any other.
    EXPECT_EQ(dict.find(0, value), 0);
    EXPECT_EQ(dict.enter(0, &marks[5]), 1);
    EXPECT_EQ(dict.enter(0, &marks[6]), 0);
    EXPECT_EQ(dict.find(0, value), 1);
    EXPECT_EQ(value, &marks[6]);

    // With 64-bit keys the entries are 5, 256, the wide key and 0. The two replacements have added
    // none.
    int seen = 0;
    dict.forEach([&](QvDictKey, void *) { seen++; });
    EXPECT_EQ(seen, sizeof(QvDictKey) > 4 ? 4 : 3);
    EXPECT_EQ(dict.getNumEntries(), seen);

    dict.clear();
    EXPECT_EQ(dict.find(5, value), 0);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(dict.find(0, value), 0);
    EXPECT_EQ(dict.enter(5, &marks[4]), 1);
}

// The buckets grow with the entries, and every entry survives the moves.
TEST(QvDict, GrowsWithItsEntries) {
    QvDict dict(7);
    // Their addresses serve as 5000 distinct keys, and each is entered with itself as the value,
    // so a mix-up between entries can be detected later.
    static char keys[5000];
    for (int i = 0; i < 5000; i++) EXPECT_EQ(dict.enter(QvDict::keyOf(&keys[i]), &keys[i]), 1);
    EXPECT_EQ(dict.getNumEntries(), 5000);
    EXPECT_GE(dict.getTableSize(), 5000);
    // Replacing every seventh value must not raise the count. The indices 0, 7, ... 4998 are 715,
    // the same as (5000 + 6) / 7, which is 5000 / 7 rounded up.
    for (int i = 0; i < 5000; i += 7) EXPECT_EQ(dict.enter(QvDict::keyOf(&keys[i]), &marks[0]), 0);
    EXPECT_EQ(dict.getNumEntries(), 5000);

    int found = 0, replaced = 0;
    for (int i = 0; i < 5000; i++) {
        void *value = nullptr;
        found += dict.find(QvDict::keyOf(&keys[i]), value);
        replaced += value == &marks[0];
        // An entry may hold the replacement or its own address. Anything else belongs to another
        // key or was lost in a move.
        if (value != &marks[0] && value != &keys[i]) ADD_FAILURE() << i;
    }
    EXPECT_EQ(found, 5000);
    EXPECT_EQ(replaced, (5000 + 6) / 7);
    int seen = 0;
    dict.forEach([&](QvDictKey, void *) { seen++; });
    EXPECT_EQ(seen, 5000);

    dict.clear();
    EXPECT_EQ(dict.getNumEntries(), 0);
    void *value = &marks[1];
    EXPECT_EQ(dict.find(QvDict::keyOf(&keys[3]), value), 0);
    EXPECT_EQ(value, nullptr);
}

// The key is the address of the interned string, not its text. Two separate QvName("Wheel")
// objects must therefore give the same pointer, or the find would miss.
TEST(QvDict, KeysOfInternedNamesFollowIdentity) {
    QvDict dict(7);
    dict.enter(QvDict::keyOf(QvName("Wheel").getString()), &marks[0]);
    void *value = nullptr;
    EXPECT_EQ(dict.find(QvDict::keyOf(QvName("Wheel").getString()), value), 1);
    EXPECT_EQ(value, &marks[0]);
    EXPECT_EQ(dict.find(QvDict::keyOf(QvName("Wheel2").getString()), value), 0);
}

TEST(QvPtrArray, GrowthFromFourByDoubling) {
    QvPtrArray array;
    EXPECT_EQ(array.getCapacity(), 0);
    // The capacity after each append: the first makes room for 4, the fifth doubles it to 8, the
    // ninth to 16.
    const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; i++) {
        array.append(&marks[i % 8]);
        EXPECT_EQ(array.getCapacity(), expected[i]) << i;
    }
    EXPECT_EQ(array.count(), 9);
    for (int i = 0; i < 9; i++) EXPECT_EQ(array[i], &marks[i % 8]);
    EXPECT_EQ(array[9], nullptr);
    EXPECT_EQ(array[-1], nullptr);
}

TEST(QvPtrArray, RemoveAtAndIndexOf) {
    QvPtrArray array;
    for (int i = 0; i < 5; i++) array.append(&marks[i]);
    EXPECT_EQ(array.indexOf(&marks[2]), 2);
    EXPECT_EQ(array.indexOf(&marks[6]), -1);

    // Ordered removal closes the gap by shifting: 0, 1, 2, 3, 4 becomes 0, 2, 3, 4.
    array.removeAt(1);
    ASSERT_EQ(array.count(), 4);
    EXPECT_EQ(array[1], &marks[2]);
    EXPECT_EQ(array[3], &marks[4]);

    array.removeAt(3);  // the last: only the count drops
    EXPECT_EQ(array.count(), 3);
    EXPECT_EQ(array[2], &marks[3]);
    // Five appends raised the capacity to 8, and removals do not give it back.
    EXPECT_EQ(array.getCapacity(), 8);

    array.removeAt(3);  // out of range: nothing happens
    array.removeAt(-1);
    EXPECT_EQ(array.count(), 3);

    array.append(&marks[0]);
    EXPECT_EQ(array.indexOf(&marks[0]), 0);  // the first occurrence

    // Unordered removal: the last element fills the gap.
    array.removeAtUnordered(1);  // 0, 2, 3, 0 -> 0, 0, 3
    ASSERT_EQ(array.count(), 3);
    EXPECT_EQ(array[1], &marks[0]);
    EXPECT_EQ(array[2], &marks[3]);
    array.removeAtUnordered(2);  // the last: only the count drops
    array.removeAtUnordered(2);  // out of range: nothing happens
    array.removeAtUnordered(-1);
    ASSERT_EQ(array.count(), 2);
    EXPECT_EQ(array[1], &marks[0]);
}

TEST(QvNodeArray, DestructionRemovesOneReferencePerElement) {
    QvNode::init();
    TestNode *shared = new TestNode;  // one reference kept by the test
    TestNode *owned = new TestNode;
    // One reference for the test and one for each of the two slots that will hold it. The array
    // adds none on append but removes one per slot when it is destroyed, so 3 - 2 leaves 1. The
    // null slot between them must be passed over.
    shared->refCount = 3;
    {
        QvChildArray children;
        children.append(shared);
        children.append(nullptr);
        children.append(shared);
        children.append(owned);
        EXPECT_EQ(children[0], shared);
    }
    EXPECT_EQ(shared->refCount, 1);
    shared->removeReference();
}

// The child exits with 0 only if the name table, the node dictionary, the chunk and the displaced
// entries are gone after releaseAll, and a new name then builds a table of 1999 again. The names
// include one of 5000 characters, and a named node is still alive at the time.
TEST(QvParserCleanup, ReleasesTheTablesAndLetsInterningStartAgain) {
    // Run in a child process: the clean-up invalidates every name alive.
    EXPECT_EXIT(
        {
            QvName("cleanup-a");
            QvName("cleanup-b");
            QvName(std::string(5000, 'L').c_str());
            QvNode::init();
            TestNode *node = new TestNode;
            node->setName(QvName("Named"));
            QvParserCleanup::releaseAll();
            bool released = QvNameEntry::nameTable == nullptr && QvNameEntry::nameTableSize == 0 &&
                            QvNode::nameDict == nullptr && QvNameEntry::chunk == nullptr &&
                            QvNameEntry::displacedEntries.getLength() == 0;
            QvName again("again");
            released = released && again == "again" && QvNameEntry::nameTableSize == 1999;
            // _Exit: no static clean-up (and no leak report) for the node left named.
            std::_Exit(released ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
