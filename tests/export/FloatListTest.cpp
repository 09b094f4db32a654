/*
 * Checks a linked list of floats that is used as a stack through its head object. A push links a
 * node after the tail and a pop unlinks the tail, so next, previous and the head's tail must agree
 * after both. An empty head has a null next and is its own tail.
 */
#include <gtest/gtest.h>

#include "ZylFloatList.h"

namespace {

TEST(FloatList, PopsInReverseOrderAndDropsTheBottomValue) {
    ZylFloatList list;
    list.PushFloat(1.0f);
    list.PushFloat(2.0f);
    list.PushFloat(3.0f);
    EXPECT_EQ(list.PopFloat(), 3.0f);
    EXPECT_EQ(list.PopFloat(), 2.0f);
    EXPECT_EQ(list.PopFloat(), 0.0f);  // the bottom value is never returned
    EXPECT_EQ(list.PopFloat(), 0.0f);  // empty
    EXPECT_EQ(list.next, nullptr);
    EXPECT_EQ(list.tail, &list);
    EXPECT_EQ(list.previous, &list);
}

TEST(FloatList, ChainLinksFollowPushesAndPops) {
    ZylFloatList list;
    EXPECT_EQ(list.next, nullptr);
    EXPECT_EQ(list.tail, &list);
    list.PushFloat(-1.5f);
    ZylFloatList *first = list.next;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->previous, &list);
    EXPECT_EQ(list.tail, first);
    list.PushFloat(4.0f);
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->next->previous, first);
    EXPECT_EQ(list.tail, first->next);
    EXPECT_EQ(list.PopFloat(), 4.0f);
    EXPECT_EQ(list.tail, first);
    EXPECT_EQ(first->next, nullptr);
    // The list can grow again after emptying.
    EXPECT_EQ(list.PopFloat(), 0.0f);
    list.PushFloat(7.0f);
    list.PushFloat(8.0f);
    EXPECT_EQ(list.PopFloat(), 8.0f);
}

TEST(FloatList, DestroysLongChains) {
    // Destruction must neither leak (the sanitizer build checks) nor recurse
    // once per node.
    auto *list = new ZylFloatList;
    for (int i = 0; i < 1000000; ++i) list->PushFloat(static_cast<float>(i));
    // Integers up to 2^24 (16777216) are exact in a float, so 999999 comes back unrounded. The two
    // pops leave 999998 nodes for the destructor.
    EXPECT_EQ(list->PopFloat(), 999999.0f);
    EXPECT_EQ(list->PopFloat(), 999998.0f);
    delete list;
}

}  // namespace
