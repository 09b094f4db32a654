#include <gtest/gtest.h>

#include <string>

#include "QvInput.h"
#include "QvName.h"
#include "QvNode.h"
#include "QvString.h"
#include "TestNode.h"
#include "TextInput.h"

namespace {

TEST(QvInputTokens, Identifiers) {
    struct Case {
        std::string text;
        std::string name;
        std::string rest;
    };
    const std::string longName = "L" + std::string(299, 'o');
    const Case cases[] = {
        {"  Separator {", "Separator", " {"},
        {"_a1_b2,", "_a1_b2", ","},
        {"3D", "", "3D"},
        {"}", "", "}"},
        {"", "", ""},
        {"\xE9t\xE9", "", "\xE9t\xE9"},
        {"ab\xE9", "ab", "\xE9"},
        {"# comment\nname", "name", ""},
        // A 0xFF byte ends a comment as the end of the file would.
        {"# comment\xFFname x", "name", " x"},
        // Carriage return, vertical tab and form feed are white space.
        {"\r\n\v\f\tname", "name", ""},
        {"a-b", "a", "-b"},
        {longName + " x", longName.substr(0, 255), " x"},
    };
    for (const Case &c : cases) {
        TextInput in(c.text);
        QvName name("placeholder");
        EXPECT_EQ(in->read(name, 1), 1) << c.text;
        EXPECT_EQ(std::string(name.getString()), c.name) << c.text;
        EXPECT_TRUE(name == QvName(c.name.c_str()));
        EXPECT_EQ(in.rest(), c.rest) << c.text;
    }
}

TEST(QvInputTokens, StringTokens) {
    struct Case {
        std::string text;
        int ok;
        std::string token;
        std::string rest;
        int lines;  // line number after the read
    };
    const Case cases[] = {
        {"\"a\\\"b\" x", 1, "a\"b", " x", 1},
        {"\"a\\nb\"", 1, "a\\nb", "", 1},
        // No escape for the backslash: the second one starts an escaped quote.
        {"\"a\\\\\"", 1, "a\\\"", "", 1},
        {"\"two\nlines\n\"", 1, "two\nlines\n", "", 3},
        {"\"\"", 1, "", "", 1},
        {"\"unterminated", 1, "unterminated", "", 1},
        {"\"{ } [ ] , #\"", 1, "{ } [ ] , #", "", 1},
        {"abc]", 1, "abc", "]", 1},
        {"a{b c", 1, "a{b", " c", 1},
        {"a#b[c,d", 1, "a#b[c", ",d", 1},
        {"tab\tx", 1, "tab", "\tx", 1},
        // A bare word ends at any white space (a CRLF line end leaves no CR
        // in it), a comma or a closing bracket, and at nothing else.
        {"word\r\nnext", 1, "word", "\r\nnext", 1},
        {"a\vb", 1, "a", "\vb", 1},
        {"a\fb", 1, "a", "\fb", 1},
        {"abc}def x", 1, "abc}def", " x", 1},
        {" , x", 1, "", ", x", 1},
        {"\n\n]", 1, "", "]", 3},
        {"  ", 0, "", "", 1},
        {"", 0, "", "", 1},
    };
    for (const Case &c : cases) {
        TextInput in(c.text);
        QvString token("previous");
        EXPECT_EQ(in->read(token), c.ok) << c.text;
        EXPECT_EQ(std::string(token.getString()), c.token) << c.text;
        EXPECT_EQ(in->getLineNumber(), c.lines) << c.text;
        EXPECT_EQ(in.rest(), c.rest) << c.text;
    }
}

TEST(QvInputTokens, LongStringTokensAreKeptWhole) {
    const std::string quoted(100000, 'q');
    const std::string bare(70000, 'b');
    TextInput in("\"" + quoted + "\" " + bare + "]");
    QvString token;
    ASSERT_TRUE(in->read(token));
    EXPECT_EQ(std::string(token.getString()), quoted);
    EXPECT_EQ(token.getCapacity(), 100001);
    ASSERT_TRUE(in->read(token));
    EXPECT_EQ(std::string(token.getString()), bare);
    EXPECT_EQ(in.rest(), "]");
}

TEST(QvInputTokens, NamesAsStringTokens) {
    TextInput in("\"my wheel\" Wheel.1");
    QvName name;
    ASSERT_TRUE(in->read(name, 0));
    EXPECT_TRUE(name == "my wheel");
    ASSERT_TRUE(in->read(name, 0));
    EXPECT_TRUE(name == QvName("Wheel.1"));
    EXPECT_FALSE(in->read(name, 0));
}

TEST(QvInputTokens, PushedBackTextIsReadAgainAsTokens) {
    TextInput in("{ }");
    in->putBack("Cube");
    QvName name;
    ASSERT_TRUE(in->read(name, 1));
    EXPECT_TRUE(name == "Cube");
    char c;
    ASSERT_TRUE(in->read(c));
    EXPECT_EQ(c, '{');

    // A pushed-back text directly followed by file text forms one token.
    TextInput joined("45 6");
    joined->putBack("12");
    int i;
    ASSERT_TRUE(joined->read(i));
    EXPECT_EQ(i, 1245);
}

TEST(QvInputReferences, LaterDefinitionWinsAndNodesAreNamed) {
    QvNode::init();
    TextInput in("");
    TestNode *first = new TestNode, *second = new TestNode;
    const QvName wheel("Wheel"), other("Other");
    EXPECT_EQ(in->findReference(wheel), nullptr);

    in->addReference(wheel, first);
    EXPECT_EQ(in->findReference(wheel), first);
    EXPECT_TRUE(first->getName() == wheel);
    in->addReference(wheel, second);
    EXPECT_EQ(in->findReference(wheel), second);
    EXPECT_EQ(in->findReference(other), nullptr);
    in->addReference(other, nullptr);
    EXPECT_EQ(in->findReference(other), nullptr);

    // The table does not own the nodes.
    first->removeReference();
    second->removeReference();
}

}  // namespace
