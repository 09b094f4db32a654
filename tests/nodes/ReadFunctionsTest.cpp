// QvReadFile, QvReadStream and QvReadBuffer: the same outcome from each
// source, the root kept after a partial read, and who opens and closes.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "MessageCapture.h"
#include "QvChildArray.h"
#include "QvRead.h"
#include "ScratchPath.h"

namespace {

struct ReadCase {
    const char *text;
    bool complete;
    int topLevelNodes;  // -1: no root
    const char *messages;
};

const ReadCase readCases[] = {
    {"#VRML V1.0 ascii\nSeparator { Cube { } }\n", true, 1, ""},
    {"#VRML V1.0 ascii\nCube { }\nSphere { }\n", true, 2,
     "VRML read error: WARNING : This file contains more than one node\n"
     "\tOccurred at line   4\n"},
    // A partial read still hands out what was read.
    {"#VRML V1.0 ascii\nCube { }\nFrobnicate { }\n", false, 1,
     "VRML read error: Unknown class \"Frobnicate\"\n\tOccurred at line   3\n"
     "VRML read error: VRML files partialy read\n\tOccurred at line   4\n"},
    {"#VRML V1.0 ascii\n", false, -1,
     "VRML read error: VRML files does not contain any recognized nodes\n"
     "\tOccurred at line   2\n"},
    {"", false, -1,
     "VRML read error: File does not have a valid header string\n\tOccurred at line   1\n"},
};

// Checks read and the messages that its read posted.
void expectOutcome(const ReadCase &c, const QvReadResult &read, MessageCapture &capture) {
    const std::string messages = capture.take();
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.complete, c.complete);
    if (c.topLevelNodes < 0) {
        EXPECT_EQ(read.root, nullptr);
    } else {
        ASSERT_NE(read.root, nullptr);
        EXPECT_EQ(read.root->children->count(), c.topLevelNodes);
    }
    EXPECT_EQ(messages, c.messages);
}

TEST(ReadFunctions, EverySourceGivesTheSameOutcome) {
    for (const ReadCase &c : readCases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        MessageCapture messages;

        expectOutcome(c, QvReadBuffer(text.data(), text.size()), messages);

        const std::string path = ScratchPath();
        std::ofstream(path, std::ios::binary) << text;
        expectOutcome(c, QvReadFile(path.c_str()), messages);

        // The caller's stream stays open: it can be read again from the start.
        FILE *stream = std::fopen(path.c_str(), "r");
        ASSERT_NE(stream, nullptr);
        expectOutcome(c, QvReadStream(stream), messages);
        ASSERT_EQ(std::fseek(stream, 0, SEEK_SET), 0);
        expectOutcome(c, QvReadStream(stream), messages);
        EXPECT_EQ(std::fclose(stream), 0);
        std::remove(path.c_str());
    }
}

TEST(ReadFunctions, NoSourceIsNotOpened) {
    MessageCapture messages;
    for (const QvReadResult &read : {QvReadFile((ScratchPath() + ".absent").c_str()),
                                     QvReadFile(nullptr), QvReadStream(nullptr)}) {
        EXPECT_FALSE(read.opened);
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(read.root, nullptr);
    }
    EXPECT_EQ(messages.take(), "");
    const QvReadResult nothing = QvReadBuffer(nullptr, 0);
    EXPECT_TRUE(nothing.opened);
    EXPECT_FALSE(nothing.complete);
}

// The sink installed last receives the messages; restoring the previous one
// (here the capture) takes them back.
TEST(MessageSink, ReplacedAndRestored) {
    MessageCapture outer;
    std::string inner;
    QvMessageSink previous = QvSetMessageSink([&inner](const std::string &text) { inner += text; });
    QvPostMessage("one\n");
    QvSetMessageSink(std::move(previous));
    QvPostMessage("two\n");
    EXPECT_EQ(inner, "one\n");
    EXPECT_EQ(outer.take(), "two\n");
}

}  // namespace
