// A written block keeps its bytes and their order whatever its size: through
// the stack buffer, the move to the heap buffer (started by each kind of
// write) and the chunks that buffer sends out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ZylVrmlTextBlock.h"

namespace {

// What `file` holds from its start.
std::string Contents(FILE *file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    return text;
}

enum class Write { Char, Text, Room, Rows };

class TextBlockTest : public ::testing::TestWithParam<Write> {};

TEST_P(TextBlockTest, KeepsEveryByteInOrder) {
    FILE *file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string expected;
    {
        ZylVrmlTextBlock out(file);
        // Over a megabyte in numbered pieces (so a lost or repeated chunk
        // shows), with a piece longer than the heap buffer in the middle.
        for (int piece = 0; expected.size() < 1200000; ++piece) {
            const std::string text = std::to_string(piece) + (piece % 2 ? "," : ";\n");
            switch (GetParam()) {
            case Write::Char:
                for (char c : text) out.Char(c);
                break;
            case Write::Text:
                out.Text(text.c_str(), text.size());
                break;
            case Write::Room: {
                char *cursor = out.Room(text.size());
                text.copy(cursor, text.size());
                out.Advance(cursor + text.size());
                break;
            }
            case Write::Rows:
                out.Rows<16>(text.size(), [&text](char *cursor, std::size_t row) {
                    *cursor = text[row];
                    return cursor + 1;
                });
                break;
            }
            expected += text;
            if (piece == 30000) {
                const std::string longText(300000, 'x');
                out.Text(longText.c_str(), longText.size());
                expected += longText;
            }
        }
    }
    EXPECT_EQ(Contents(file), expected);
    std::fclose(file);
}

INSTANTIATE_TEST_SUITE_P(Writes, TextBlockTest,
                         ::testing::Values(Write::Char, Write::Text, Write::Room, Write::Rows));

}  // namespace
