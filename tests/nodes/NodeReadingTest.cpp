#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MessageCapture.h"
#include "NodeTestSupport.h"
#include "QvChildArray.h"
#include "QvCube.h"
#include "QvDict.h"
#include "QvGroup.h"
#include "QvName.h"
#include "QvPtrArray.h"
#include "QvSeparator.h"
#include "QvSphere.h"

namespace {

int childCount(const ReadOutcome &outcome) {
    return outcome.root ? outcome.root->children->count() : -1;
}

// Number of live nodes the name dictionary lists under a name.
int nodesNamed(const char *text) {
    void *value = nullptr;
    QvName name(text);
    if (!QvNode::nameDict || !QvNode::nameDict->find(QvDict::keyOf(name.getString()), value))
        return 0;
    return static_cast<QvPtrArray *>(value)->count();
}

struct FileCase {
    const char *label;
    const char *text;
    int result;
    int topLevelNodes;    // -1: no root is returned
    const char *message;  // a text the errors must contain; null: no errors at all
};

const FileCase fileCases[] = {
    {"one node", "Separator { Cube { } }\n", 1, 1, nullptr},
    {"two top-level nodes", "Separator { }\nSeparator { }\n", 1, 2,
     "WARNING : This file contains more than one node"},
    {"header only", "", 0, -1, "VRML files does not contain any recognized nodes"},
    {"comments only", "# nothing here\n", 0, -1,
     "VRML files does not contain any recognized nodes"},
    {"NULL after a node", "Cube { }\nNULL\nCube { }\n", 0, 1, "VRML files partialy read"},
    {"stray brace after a node", "Cube { }\n}\n", 0, 1, "VRML files partialy read"},
    {"unknown class", "Foo { }\n", 0, -1, "Unknown class \"Foo\""},
    {"unknown class after a node", "Cube { }\nBackground { skyColor 1 1 1 }\n", 0, 1,
     "Unknown class \"Background\""},
    {"unknown field", "Cube { radius 1 }\n", 0, -1, "Unknown field \"radius\""},
    {"DEF at the end", "DEF", 0, -1, "Premature end of file after DEF"},
    {"DEF with an empty name", "DEF , Cube { }", 0, -1, "No name given after DEF"},
    {"DEF without a type", "DEF A { }", 0, -1, "Invalid definition of A"},
    {"type without a body", "Cube Sphere { }", 0, -1, "Expected '{'; got 'S'"},
    {"type at the end", "Cube", 0, -1, "Expected '{'; got EOF"},
    {"body not closed", "Cube {", 0, -1, "Expected '}'; got EOF"},
    {"USE at the end", "Cube { } USE", 0, 1, "Premature end of file after USE"},
    {"USE before DEF", "USE B\n", 0, -1, "Unknown reference \"B\""},
    {"field after a child", "Separator { Cube { } renderCulling ON }", 0, -1,
     "Expected '{'; got 'O'"},
    {"NULL ends the children", "Separator { NULL Cube { } }", 0, -1, "Expected '}'; got 'C'"},
    {"fields in a built-in group", "Separator { fields [ SFLong x ] }", 0, -1,
     "Expected '{'; got '['"},
    {"bad declaration", "Foo { fields [ SFNode child ] }", 0, -1,
     "Bad field specifications for node"},
    // A plain built-in node reads a declaration and ignores it.
    {"declaration in a built-in node", "Cube { fields [ SFLong depth, SFNode x ] depth 3 }", 1, 1,
     nullptr},
    {"bad declaration in a built-in node", "Cube { fields [ SFFloat width } }", 0, -1,
     "Bad field specifications for node"},
    {"USE of the node being defined", "DEF A Separator { USE A }", 0, -1,
     "Reference \"A\" used inside its own definition"},
    {"USE of an ancestor being defined", "DEF A Separator { Separator { Cube { } USE A } }", 0, -1,
     "Reference \"A\" used inside its own definition"},
};

TEST(NodeReading, FileOutcomes) {
    for (const FileCase &c : fileCases) {
        SCOPED_TRACE(c.label);
        ReadOutcome outcome = readVrml(c.text);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(childCount(outcome), c.topLevelNodes);
        if (c.message)
            EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
        else
            EXPECT_EQ(outcome.errors, "");
    }
}

TEST(NodeReading, MessagesCarryTheLineNumber) {
    ReadOutcome outcome = readVrml("Separator {\n  Cube {\n    radius 1 } }\n");
    EXPECT_EQ(outcome.errors.substr(0, outcome.errors.find("VRML", 1)),
              "VRML read error: Unknown field \"radius\"\n\tOccurred at line   4\n");

    // The line feeds of the bodies skipped after an error are counted too.
    outcome = readVrml("Separator {\n  Cube { radius 1\n  }\n}\n");
    EXPECT_EQ(outcome.errors, "VRML read error: Unknown field \"radius\"\n\tOccurred at line   3\n"
                              "VRML read error: VRML files does not contain any recognized "
                              "nodes\n\tOccurred at line   5\n");
}

TEST(NodeReading, MissingHeaderLeavesNoRoot) {
    ReadOutcome outcome = readVrml("#VRML V2.0 utf8\nSeparator { }\n", false);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.root, nullptr);
    EXPECT_NE(outcome.errors.find("File does not have a valid header string"), std::string::npos);
}

TEST(NodeReading, RootIsAGroupAlsoForOneNode) {
    ReadOutcome outcome = readVrml("Cube { width 3 }");
    ASSERT_EQ(outcome.result, 1);
    EXPECT_NE(dynamic_cast<QvGroup *>(outcome.root.get()), nullptr);
    QvCube *cube = dynamic_cast<QvCube *>(topLevel(outcome, 0));
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->width.value, 3.0f);
    EXPECT_EQ(cube->refCount, 1);
}

// A node used twice holds three references, sits three times in the tree and
// is destroyed once, when the root goes (it then leaves the name dictionary).
TEST(NodeReading, UseSharesTheNode) {
    ReadOutcome outcome = readVrml("DEF Shared Cube { }\nUSE Shared\nUSE Shared\n");
    ASSERT_EQ(outcome.result, 1);
    ASSERT_EQ(childCount(outcome), 3);
    QvNode *cube = topLevel(outcome, 0);
    EXPECT_EQ(topLevel(outcome, 1), cube);
    EXPECT_EQ(topLevel(outcome, 2), cube);
    EXPECT_EQ(cube->refCount, 3);
    EXPECT_STREQ(cube->getName().getString(), "Shared");
    EXPECT_EQ(nodesNamed("Shared"), 1);

    MessageCapture messages;
    outcome.root.reset();
    EXPECT_EQ(messages.take(), "");
    EXPECT_EQ(nodesNamed("Shared"), 0);
}

TEST(NodeReading, UseInsideAGroupAddsOneReferencePerPlace) {
    ReadOutcome outcome = readVrml("Separator { DEF A Cube { } USE A }");
    ASSERT_EQ(outcome.result, 1);
    QvGroup *separator = dynamic_cast<QvGroup *>(topLevel(outcome, 0));
    ASSERT_NE(separator, nullptr);
    ASSERT_EQ(separator->getNumChildren(), 2);
    EXPECT_EQ(separator->getChild(0), separator->getChild(1));
    EXPECT_EQ(separator->getChild(0)->refCount, 2);
}

TEST(NodeReading, LaterDefRebindsLaterUses) {
    ReadOutcome outcome = readVrml("DEF A Cube { } USE A DEF A Sphere { } USE A");
    ASSERT_EQ(outcome.result, 1);
    ASSERT_EQ(childCount(outcome), 4);
    EXPECT_NE(dynamic_cast<QvCube *>(topLevel(outcome, 1)), nullptr);
    EXPECT_NE(dynamic_cast<QvSphere *>(topLevel(outcome, 3)), nullptr);
    EXPECT_EQ(topLevel(outcome, 0)->refCount, 2);
    EXPECT_EQ(topLevel(outcome, 2)->refCount, 2);
    EXPECT_EQ(nodesNamed("A"), 2);
}

TEST(NodeReading, DefNamesDoNotCarryOverToTheNextFile) {
    ReadOutcome first = readVrml("DEF Carried Cube { }");
    ASSERT_EQ(first.result, 1);
    ReadOutcome second = readVrml("USE Carried");
    EXPECT_EQ(second.result, 0);
    EXPECT_NE(second.errors.find("Unknown reference \"Carried\""), std::string::npos);
}

TEST(NodeReading, NodeNamesAreMadeWritable) {
    struct {
        const char *defName;  // as written after DEF and USE
        const char *nodeName;
    } cases[] = {
        {"Wheel.1", "Wheel.1"},
        {"3D", "_3D"},
        {"\"a b\"", "a_b"},
        {"\"{x}\"", "__x_"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.defName);
        ReadOutcome outcome =
            readVrml(std::string("DEF ") + c.defName + " Cube { } USE " + c.defName);
        ASSERT_EQ(outcome.result, 1) << outcome.errors;
        ASSERT_EQ(childCount(outcome), 2);
        EXPECT_EQ(topLevel(outcome, 1), topLevel(outcome, 0));
        EXPECT_STREQ(topLevel(outcome, 0)->getName().getString(), c.nodeName);
        EXPECT_EQ(nodesNamed(c.nodeName), 1);
    }
}

TEST(NodeReading, RenamingMovesTheNodeInTheDictionary) {
    QvCube cube;
    cube.setName(QvName("Before"));
    EXPECT_EQ(nodesNamed("Before"), 1);
    cube.setName(QvName("After"));
    EXPECT_EQ(nodesNamed("Before"), 0);
    EXPECT_EQ(nodesNamed("After"), 1);

    // Renamed with its own name (a reference into the node): nothing changes.
    cube.setName(cube.getName());
    EXPECT_STREQ(cube.getName().getString(), "After");
    EXPECT_EQ(nodesNamed("After"), 1);

    // Removing a name the node does not bear changes nothing and says so.
    MessageCapture messages;
    QvNode::removeName(&cube, QvName("Before").getString());
    std::string errors = messages.take();
    EXPECT_NE(errors.find("QvNode::remomeName Name Before node"), std::string::npos);
    EXPECT_EQ(nodesNamed("After"), 1);
}

// Nodes sharing one name leave the dictionary in any order without a
// message; a node entered twice under a name is removed twice.
TEST(NodeReading, ManyNodesSharingANameLeaveInAnyOrder) {
    const int count = 200;
    std::vector<std::unique_ptr<QvCube>> cubes;
    for (int i = 0; i < count; i++) {
        cubes.push_back(std::make_unique<QvCube>());
        cubes.back()->setName(QvName("Shared"));
    }
    EXPECT_EQ(nodesNamed("Shared"), count);
    // The dictionary's key is the identity of the interned text.
    const char *shared = QvName("Shared").getString();
    QvNode::addName(cubes[5].get(), shared);
    EXPECT_EQ(nodesNamed("Shared"), count + 1);

    // Middle out, then from both ends, so that every slot position is hit.
    MessageCapture messages;
    int left = count + 1;
    QvNode::removeName(cubes[5].get(), shared);
    EXPECT_EQ(nodesNamed("Shared"), --left);
    for (int step : {97, 3, 1}) {
        for (int i = 0; i < count; i += step) {
            if (!cubes[i]) continue;
            cubes[i].reset();
            EXPECT_EQ(nodesNamed("Shared"), --left);
        }
        std::reverse(cubes.begin(), cubes.end());
    }
    EXPECT_EQ(messages.take(), "");
    EXPECT_EQ(left, 0);

    // Renaming uses the same slots: a node named, renamed and named again.
    QvCube a, b;
    a.setName(QvName("First"));
    b.setName(QvName("First"));
    a.setName(QvName("Second"));
    b.setName(QvName("Second"));
    a.setName(QvName("First"));
    EXPECT_EQ(nodesNamed("First"), 1);
    EXPECT_EQ(nodesNamed("Second"), 1);
    QvNode::removeName(&b, QvName("First").getString());
    std::string errors = messages.take();
    EXPECT_NE(errors.find("QvNode::remomeName Name First node"), std::string::npos);
    EXPECT_EQ(nodesNamed("First"), 1);
}

// A DEF at the end of the input posts its three messages: the reads after it
// failed, no name was given, and no type followed.
TEST(NodeReading, DefAtTheEndPostsAllThreeMessages) {
    ReadOutcome outcome = readVrml("DEF");
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.errors,
              "VRML read error: Premature end of file after DEF\n\tOccurred at line   2\n"
              "VRML read error: No name given after DEF\n\tOccurred at line   2\n"
              "VRML read error: Invalid definition of \n\tOccurred at line   2\n"
              "VRML read error: VRML files does not contain any recognized nodes\n"
              "\tOccurred at line   2\n");
}

// Every reading entry point fails cleanly when given no input; a group
// without fields used to go on to read its children from it.
TEST(NodeReading, NoInputFails) {
    QvGroup group;
    EXPECT_EQ(group.readInstance(nullptr), 0);
    EXPECT_EQ(group.getNumChildren(), 0);

    QvCube cube;
    QvNode *node = &cube;
    EXPECT_EQ(QvNode::read(nullptr, node), 0);
    EXPECT_EQ(node, nullptr);
    QvName type("Cube");
    node = &cube;
    EXPECT_EQ(QvNode::readNode(nullptr, type, node), 0);
    EXPECT_EQ(node, nullptr);
    node = &cube;
    EXPECT_EQ(QvNode::readNodeInstance(nullptr, type, QvName("Named"), node), 0);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(nodesNamed("Named"), 0);
    EXPECT_EQ(QvNode::readReference(nullptr), nullptr);
    QvNode::flushInput(nullptr);
}

std::string nestedSeparators(int levels) {
    std::string text;
    for (int i = 0; i < levels; i++) text += "Separator {\n";
    text += "Cube { }\n";
    for (int i = 0; i < levels; i++) text += "}\n";
    return text;
}

TEST(NodeReading, NestingIsBounded) {
    ReadOutcome deepest = readVrml(nestedSeparators(QvNode::maxNestingDepth - 1));
    EXPECT_EQ(deepest.result, 1) << deepest.errors.substr(0, 200);

    ReadOutcome tooDeep = readVrml(nestedSeparators(QvNode::maxNestingDepth));
    EXPECT_EQ(tooDeep.result, 0);
    EXPECT_EQ(tooDeep.root, nullptr);
    EXPECT_NE(tooDeep.errors.find("Nodes nested deeper than 1000 levels"), std::string::npos);

    // A million levels, never closed: refused without exhausting the stack.
    std::string hostile;
    for (int i = 0; i < 1000000; i++) hostile += "Separator{";
    ReadOutcome million = readVrml(hostile);
    EXPECT_EQ(million.result, 0);
    EXPECT_NE(million.errors.find("Nodes nested deeper than 1000 levels"), std::string::npos);
}

}  // namespace

#include <pthread.h>

namespace {

struct ThreadRead {
    std::string text;
    int result = -1;
};

void *readOnThread(void *argument) {
    ThreadRead *read = static_cast<ThreadRead *>(argument);
    ReadOutcome outcome = readVrml(read->text);
    read->result = outcome.result;
    return nullptr;
}

// The deepest file accepted is read, and its tree released, on a thread with
// a 1 MiB stack, the smallest a host is expected to give.
TEST(NodeReading, DeepestNestingFitsASmallThreadStack) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer's instrumentation enlarges every frame; the other builds "
                    "check the stack bound";
#endif
    ThreadRead read;
    read.text = nestedSeparators(QvNode::maxNestingDepth - 1);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 1 << 20);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, readOnThread, &read), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(read.result, 1);
}

}  // namespace
