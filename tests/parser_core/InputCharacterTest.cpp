/*
 * Checks how QvInput turns bytes into characters, line counts and error messages, from the header
 * line through push-back and buffer refills to the skipping of white space and comments. The input
 * tests wrap literal bytes in a TextInput, call the reader and compare what comes back. Where
 * error text matters, a MessageCapture is created before the call that reports. Its take also
 * empties it, so one capture can serve several checks in turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "MessageCapture.h"
#include "QvInput.h"
#include "QvName.h"
#include "QvString.h"
#include "TextInput.h"

namespace {

const std::string header = "#VRML V1.0 ascii";

TEST(QvInputHeader, AcceptedAndRefusedFirstLines) {
    struct Case {
        std::string text;
        int valid;
        float version;
        int line;  // after the check
    };
    const Case cases[] = {
        {header + "\nCube", 1, 1.0f, 2},
        {header + "\r\nCube", 1, 1.0f, 1},
        {header + " with a comment\nCube", 1, 1.0f, 2},
        {header, 1, 1.0f, 1},
        {"#VRML V2.0 utf8\nCube", 1, 2.0f, 2},
        {"#VRML V2.0 utf8\r\nShape", 1, 2.0f, 1},
        {"#VRML V2.0 utf-8\n", 0, 0.0f, 2},
        {"#VRML V1.0 asci\n", 0, 0.0f, 2},
        {"", 0, 1.0f, 1},
        {"\xEF\xBB\xBF" + header + "\n", 0, 1.0f, 1},
        {"Cube {}", 0, 1.0f, 1},
    };
    for (const Case &c : cases) {
        TextInput in(c.text);
        MessageCapture messages;
        EXPECT_EQ(in->checkHeader(), c.valid) << c.text;
        const std::string err = messages.take();
        EXPECT_EQ(in->getVersion(), c.version) << c.text;
        EXPECT_EQ(in->getLineNumber(), c.line) << c.text;
        // The number is padded to three columns, so these one-digit lines get two extra spaces.
        const std::string expected = c.valid ? ""
                                             : "VRML read error: File does not have a valid header "
                                               "string\n\tOccurred at line   " +
                                                   std::to_string(c.line) + "\n";
        EXPECT_EQ(err, expected) << c.text;
    }
}

TEST(QvInputHeader, LineFeedAfterCarriageReturnIsCountedByTheNextSkip) {
    TextInput in(header + "\r\nCube");
    ASSERT_EQ(in->checkHeader(), 1);
    EXPECT_EQ(in->getLineNumber(), 1);
    QvName name;
    // Skipping white space before the name passes the line feed, which moves the count from 1 to
    // 2.
    in->read(name, 1);
    EXPECT_TRUE(name == "Cube");
    EXPECT_EQ(in->getLineNumber(), 2);
}

TEST(QvInputHeader, OverlongLineLeavesItsTailInTheInput) {
    // 255 characters are kept, the 256th dropped, the rest is ordinary input.
    std::string line = header;
    line.resize(255, 'x');
    line += "Y";
    const std::string tail(44, 't');
    TextInput in(line + tail + " next\n");
    ASSERT_EQ(in->checkHeader(), 1);
    QvName name;
    in->read(name, 1);
    EXPECT_EQ(std::string(name.getString()), tail);
    EXPECT_EQ(in->getLineNumber(), 1);
}

TEST(QvInputCharacters, PushBackOfCharacterAndText) {
    TextInput in("abc");
    char c;
    ASSERT_TRUE(in->get(c));
    EXPECT_EQ(c, 'a');
    in->putBack(c);
    in->putBack("XY");  // read before the buffer, once
    std::string seen;
    ASSERT_TRUE(in->get(c));
    seen += c;
    in->putBack(c);  // steps back inside the pushed-back text
    while (in->get(c)) seen += c;
    // Taking X, putting it back and draining the rest gives X, then XYabc.
    EXPECT_EQ(seen, "XXYabc");
    EXPECT_EQ(c, QvInput::endMarker);
    EXPECT_EQ(in->eof(), 1);
    in->putBack(c);  // the marker cannot be put back
    EXPECT_FALSE(in->get(c));
}

TEST(QvInputCharacters, ByteFFActsAsTheMarkerWithoutEndOfFile) {
    // Split literal: the hexadecimal escape would otherwise take the b as another digit.
    TextInput in(std::string("a\xFF") + "b");
    char c;
    ASSERT_TRUE(in->get(c));
    EXPECT_FALSE(in->get(c));
    EXPECT_EQ(c, QvInput::endMarker);
    // Only eof tells this byte from the real end, since get fails with the same marker in both
    // cases.
    EXPECT_EQ(in->eof(), 0);
    ASSERT_TRUE(in->get(c));
    EXPECT_EQ(c, 'b');
}

TEST(QvInputCharacters, TokensSpanningBufferRefills) {
    // The second number starts 3 bytes before the end of the first block.
    std::string text(QvInput::bufferSize - 3, ' ');
    // The block ends after 123, so the digits 456 must be joined from the next one.
    text += "123456 ";
    text += std::string(QvInput::bufferSize, '\n');
    text += "7";
    TextInput in(text);
    int i = 0;
    ASSERT_TRUE(in->read(i));
    EXPECT_EQ(i, 123456);
    ASSERT_TRUE(in->read(i));
    EXPECT_EQ(i, 7);
    EXPECT_EQ(in->getLineNumber(), 1 + QvInput::bufferSize);
}

TEST(QvInputCharacters, WhiteSpaceAndCommentsCountLines) {
    TextInput in("  # one\n\t# two # still two\r\n\n  x # last");
    char c;
    ASSERT_TRUE(in->read(c));
    EXPECT_EQ(c, 'x');
    // Three line feeds come before x; the second # within a comment starts nothing new.
    EXPECT_EQ(in->getLineNumber(), 4);
    MessageCapture messages;
    EXPECT_FALSE(in->read(c));
    EXPECT_EQ(messages.take(),
              "VRML read error: EOF reached before end of comment\n\tOccurred at line   4\n");
    EXPECT_EQ(c, QvInput::endMarker);
}

TEST(QvInputCharacters, CommentEndingTheFileWhileSkipping) {
    TextInput in("# only a comment");
    MessageCapture messages;
    QvName name;
    // A missing name is no failure here: the read succeeds and leaves the name empty.
    EXPECT_TRUE(in->read(name, 1));
    EXPECT_TRUE(!name);
    EXPECT_EQ(messages.take(),
              "VRML read error: EOF reached before end of comment\n\tOccurred at line   1\n");

    TextInput ended("# ends with a line feed\n");
    EXPECT_TRUE(ended->read(name, 1));
    EXPECT_EQ(messages.take(), "");
    EXPECT_EQ(ended->getLineNumber(), 2);
}

TEST(QvPostReadError, TwoLinesThroughTheMessageSink) {
    MessageCapture messages;
    // Without an input there is no location, so the second line stays empty.
    QvPostReadError(nullptr, "Unknown class \"%s\"", "Foo");
    EXPECT_EQ(messages.take(), "VRML read error: Unknown class \"Foo\"\n\n");

    TextInput in(std::string(1234, '\n') + "x");
    char c;
    in->read(c);
    QvPostReadError(in.get(), "Couldn't read value %d of field", 3);
    EXPECT_EQ(messages.take(),
              "VRML read error: Couldn't read value 3 of field\n\tOccurred at line 1235\n");

    QvString location;
    in->getLocationString(location);
    EXPECT_TRUE(location == "\tOccurred at line 1235");

    // A message quoting a huge token is truncated, not overrun.
    const std::string huge(50000, 'h');
    QvPostReadError(nullptr, "Unknown reference \"%s\"", huge.c_str());
    const std::string err = messages.take();
    EXPECT_EQ(err.rfind("VRML read error: Unknown reference \"hhh", 0), 0u);
    // The formatted text is cut at 9999 characters; the prefix and two line feeds come on top.
    EXPECT_EQ(err.size(), std::string("VRML read error: ").size() + 9999 + 2);
}

}  // namespace
