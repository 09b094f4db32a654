/*
 * Reads short VRML 1.0 texts and checks the node tree that comes out, for the built-in group nodes
 * and for node types the reader does not know. Each reading test passes its text to readVrml and
 * picks nodes by position with topLevel, so the order of nodes in the text fixes the indices used
 * afterwards. A dynamic_cast then confirms the class before fields and children are examined. The
 * last test needs no reader and works on a QvUnknownNode directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NodeTestSupport.h"
#include "QvChildArray.h"
#include "QvCube.h"
#include "QvFieldTable.h"
#include "QvLOD.h"
#include "QvMFVec3f.h"
#include "QvSFFloat.h"
#include "QvSeparator.h"
#include "QvSwitch.h"
#include "QvUnknownNode.h"
#include "QvWWWAnchor.h"
#include "QvWWWInline.h"

namespace {

// Reads a text and returns its first top-level node, or null when that node is of another class. A
// failed read is only recorded here, so the caller must check the pointer before using it. The
// outcome is the caller's variable, which keeps the result of the read at hand while the node is
// examined.
template <class Node>
Node *readSingle(ReadOutcome &outcome, const std::string &text) {
    outcome = readVrml(text);
    EXPECT_EQ(outcome.result, 1) << outcome.errors;
    return dynamic_cast<Node *>(topLevel(outcome, 0));
}

// Fields come first, then the children; a name that is not a field starts the
// children.
TEST(GroupNodes, FieldsThenChildren) {
    ReadOutcome outcome;
    QvSeparator *separator =
        readSingle<QvSeparator>(outcome, "Separator { renderCulling OFF Cube { } }");
    ASSERT_NE(separator, nullptr);
    // OFF is stored as 0, which differs from the AUTO that a Separator without the field gets.
    EXPECT_EQ(separator->renderCulling.value, 0);
    ASSERT_EQ(separator->getNumChildren(), 1);
    EXPECT_NE(dynamic_cast<QvCube *>(separator->getChild(0)), nullptr);
}

TEST(GroupNodes, EmptyGroupsKeepTheirDefaults) {
    // The order matters: the checks below find Separator at 1, Switch at 2, LOD at 3 and WWWAnchor
    // at 4.
    ReadOutcome outcome = readVrml("Group { } Separator { } Switch { } LOD { } WWWAnchor { } "
                                   "WWWInline { } TransformSeparator { }");
    ASSERT_EQ(outcome.result, 1);
    for (int i = 0; i < 7; i++) {
        QvGroup *group = dynamic_cast<QvGroup *>(topLevel(outcome, i));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getNumChildren(), 0);
        EXPECT_EQ(group->isBuiltIn, 1);
    }
    EXPECT_EQ(dynamic_cast<QvSeparator *>(topLevel(outcome, 1))->renderCulling.value,
              QvSeparator::AUTO);
    EXPECT_EQ(dynamic_cast<QvSwitch *>(topLevel(outcome, 2))->whichChild.value, -1);
    QvLOD *lod = dynamic_cast<QvLOD *>(topLevel(outcome, 3));
    // The default range is not empty but holds a single 0, and the count is asserted before
    // values[0] is read.
    ASSERT_EQ(lod->range.num, 1);
    EXPECT_EQ(lod->range.values[0], 0.0f);
    EXPECT_EQ(lod->center.value[2], 0.0f);
    QvWWWAnchor *anchor = dynamic_cast<QvWWWAnchor *>(topLevel(outcome, 4));
    EXPECT_EQ(anchor->map.value, QvWWWAnchor::NONE);
    EXPECT_STREQ(anchor->name.value.getString(), "");
}

TEST(GroupNodes, GroupFieldsAreRead) {
    // In each node the fields stand before the Cubes, since the first name that is not a field
    // ends the field part.
    ReadOutcome outcome =
        readVrml("Switch { whichChild 1 Cube { } Cube { } }\n"
                 "LOD { range [ 10, 20 ] center 1 2 3 Cube { } }\n"
                 "WWWAnchor { name \"http://x/y.wrl\" description \"a link\" map POINT Cube { } }\n"
                 "WWWInline { name \"part.wrl\" bboxSize 1 1 1 Cube { } }\n");
    ASSERT_EQ(outcome.result, 1) << outcome.errors;
    QvSwitch *sw = dynamic_cast<QvSwitch *>(topLevel(outcome, 0));
    EXPECT_EQ(sw->whichChild.value, 1);
    // whichChild 1 is only stored; reading keeps both children, not just the selected one.
    EXPECT_EQ(sw->getNumChildren(), 2);
    QvLOD *lod = dynamic_cast<QvLOD *>(topLevel(outcome, 1));
    ASSERT_EQ(lod->range.num, 2);
    EXPECT_EQ(lod->range.values[1], 20.0f);
    EXPECT_EQ(lod->center.value[1], 2.0f);
    QvWWWAnchor *anchor = dynamic_cast<QvWWWAnchor *>(topLevel(outcome, 2));
    EXPECT_EQ(anchor->map.value, QvWWWAnchor::POINT);
    EXPECT_STREQ(anchor->description.value.getString(), "a link");
    EXPECT_EQ(anchor->getNumChildren(), 1);
    QvWWWInline *inlined = dynamic_cast<QvWWWInline *>(topLevel(outcome, 3));
    EXPECT_STREQ(inlined->name.value.getString(), "part.wrl");
    EXPECT_EQ(inlined->getNumChildren(), 1);
}

TEST(GroupNodes, FailingChildIsReleasedAndEarlierChildrenStay) {
    // Separator { Cube { } Cube { radius 1 } }: the second Cube fails; the
    // read fails as a whole, nothing leaks (checked by the sanitizer build).
    ReadOutcome outcome = readVrml("Cube { }\nSeparator { DEF K Cube { } Cube { radius 1 } }\n");
    EXPECT_EQ(outcome.result, 0);
    // Only the first, complete Cube is attached to the root. The Separator that failed is not,
    // although its own first child had been read without error.
    EXPECT_EQ(outcome.root->children->count(), 1);
}

// An unknown type that declares its fields is read into a node of its own,
// with its own fields and children; a second node of the type declares again.
TEST(GroupNodes, UnknownNodeWithDeclaration) {
    ReadOutcome outcome = readVrml(
        "Foo { fields [ SFFloat size, MFVec3f points ] size 2 points [ 0 0 0, 1 1 1 ] Cube { } }\n"
        "Foo { fields [ SFFloat other ] other 5 }\n");
    ASSERT_EQ(outcome.result, 1) << outcome.errors;

    QvUnknownNode *first = dynamic_cast<QvUnknownNode *>(topLevel(outcome, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->isBuiltIn, 0);
    EXPECT_STREQ(first->getClassName(), "Foo");
    // The table lists the fields in the order of the declaration, size at 0 and points at 1. It is
    // asked for a field together with the node, because the value belongs to the node.
    QvFieldTable *table = first->getFieldTable();
    ASSERT_EQ(table->getNumFields(), 2);
    EXPECT_STREQ(table->getFieldName(0).getString(), "size");
    EXPECT_STREQ(table->getFieldName(1).getString(), "points");
    QvSFFloat *size = dynamic_cast<QvSFFloat *>(table->getField(first, 0));
    QvMFVec3f *points = dynamic_cast<QvMFVec3f *>(table->getField(first, 1));
    ASSERT_NE(size, nullptr);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(size->value, 2.0f);
    // The six numbers make two points, so num counts triples, and values[1][2] is the last number
    // in the list.
    ASSERT_EQ(points->num, 2);
    EXPECT_EQ(points->values[1][2], 1.0f);
    ASSERT_EQ(first->getNumChildren(), 1);
    EXPECT_NE(dynamic_cast<QvCube *>(first->getChild(0)), nullptr);

    QvUnknownNode *second = dynamic_cast<QvUnknownNode *>(topLevel(outcome, 1));
    ASSERT_NE(second, nullptr);
    // The two nodes share a class name but not a field table: the second has only other, and
    // nothing of size or points carries over from the first.
    ASSERT_NE(second->getFieldTable(), table);
    ASSERT_EQ(second->getFieldTable()->getNumFields(), 1);
    EXPECT_STREQ(second->getFieldTable()->getFieldName(0).getString(), "other");
    EXPECT_EQ(dynamic_cast<QvSFFloat *>(second->getFieldTable()->getField(second, 0))->value, 5.0f);
}

TEST(GroupNodes, UnknownNodeWithEmptyDeclarationHoldsChildren) {
    ReadOutcome outcome = readVrml("DEF U Foo { fields [ ] Cube { } } USE U");
    ASSERT_EQ(outcome.result, 1) << outcome.errors;
    QvUnknownNode *node = dynamic_cast<QvUnknownNode *>(topLevel(outcome, 0));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getFieldTable()->getNumFields(), 0);
    EXPECT_EQ(node->getNumChildren(), 1);
    // DEF and USE put the same node at two top-level places, and each place counts as one
    // reference.
    EXPECT_EQ(node->refCount, 2);
}

}  // namespace

namespace {

// The class name is an own copy; setting it from the node's own text (or to
// nothing) is safe.
TEST(GroupNodes, UnknownNodeClassName) {
    QvUnknownNode node;
    EXPECT_EQ(node.getClassName(), nullptr);
    std::string text = "Foo";
    node.setClassName(text.c_str());
    // Changes the caller's text after the call; a node that had merely kept the pointer would no
    // longer answer "Foo".
    text = "Bar";
    EXPECT_STREQ(node.getClassName(), "Foo");
    // The argument is the node's own stored text, so setClassName must not free the old name
    // before it has copied the new one.
    node.setClassName(node.getClassName());
    EXPECT_STREQ(node.getClassName(), "Foo");
    // Null clears the name and returns the node to the state it had when it was constructed.
    node.setClassName(nullptr);
    EXPECT_EQ(node.getClassName(), nullptr);
}

}  // namespace
