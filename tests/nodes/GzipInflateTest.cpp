// The one inflation of gzip bytes in memory (QvInflateGzip) that the VRML97
// reader, the import's file access and the tool's look at a file's start
// share with the VRML 1.0 reader: whole streams, members in turn, damaged
// streams with zlib's reason, and the inflated-size limit at its boundary.

#include <gtest/gtest.h>

#include <string>

#include "GzipBytes.h"
#include "QvGzipInflate.h"

namespace {

TEST(GzipInflate, StreamsMembersDamageAndTheLimit) {
    const std::string text = "#VRML V2.0 utf8\nShape { geometry Box { } }\n";
    const std::string packed = GzipBytes(text);
    std::string badCheck = packed;
    badCheck[badCheck.size() - 6] ^= 0x01;  // the CRC of the trailer
    const unsigned long long size = text.size();
    const std::string over = "inflates to more than " + std::to_string(size - 1) + " bytes";
    const struct {
        const char *name;
        std::string bytes;
        unsigned long long limit;
        std::string text;  // what is inflated, also when the stream is not complete
        bool complete, overLimit;
        std::string error;
    } cases[] = {
        {"one member", packed, 1u << 20, text, true, false, ""},
        {"two members in turn", GzipBytes(text.substr(0, 9)) + GzipBytes(text.substr(9)), 1u << 20,
         text, true, false, ""},
        {"bytes after the last member ignored", packed + "trailing", 1u << 20, text, true, false,
         ""},
        {"an empty member", GzipBytes(""), 1u << 20, "", true, false, ""},
        {"exactly at the limit", packed, size, text, true, false, ""},
        {"one byte over the limit", packed, size - 1, text.substr(0, size - 1), false, true, over},
        {"two members over the limit together",
         GzipBytes(text.substr(0, 9)) + GzipBytes(text.substr(9)), size - 1,
         text.substr(0, size - 1), false, true, over},
        {"the start of a stream", packed, 5, text.substr(0, 5), false, true,
         "inflates to more than 5 bytes"},
        {"cut before the trailer", packed.substr(0, packed.size() - 8), 1u << 20, text, false,
         false, "unexpected end of file"},
        {"the header alone", packed.substr(0, 10), 1u << 20, "", false, false,
         "unexpected end of file"},
        {"a second member cut short", packed + packed.substr(0, 10), 1u << 20, text, false, false,
         "unexpected end of file"},
        {"a lone first magic byte after a member", packed + "\x1f", 1u << 20, text, false, false,
         "unexpected end of file"},
        {"a wrong check value", badCheck, 1u << 20, text, false, false, "incorrect data check"},
        {"not gzip", "#VRML V2.0 utf8\n", 1u << 20, "", false, false, "incorrect header check"},
        {"nothing", "", 1u << 20, "", false, false, "unexpected end of file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QvInflatedText inflated = QvInflateGzip(c.bytes, c.limit);
        EXPECT_EQ(c.text, inflated.text);
        EXPECT_EQ(c.complete, inflated.complete);
        EXPECT_EQ(c.overLimit, inflated.overLimit);
        EXPECT_EQ(c.error, inflated.error);
    }
}

// A stream that inflates to many times the first guess of its size, and
// the read errors said for streams that are not complete.
TEST(GzipInflate, LargeStreamsAndTheirReadErrors) {
    std::string points;
    for (int i = 0; points.size() < (3u << 20); ++i) points += std::to_string(i) + " 0 0,\n";
    const std::string blanks(5u << 20, ' ');
    for (const std::string &whole : {points, blanks}) {
        const QvInflatedText inflated = QvInflateGzip(GzipBytes(whole, 1), 8u << 20);
        EXPECT_TRUE(inflated.complete) << inflated.error;
        EXPECT_TRUE(inflated.text == whole);
    }
    const QvInflatedText bomb = QvInflateGzip(GzipBytes(blanks, 1), 1u << 20);
    EXPECT_EQ(1u << 20, bomb.text.size());
    EXPECT_EQ("VRML read error: the gzip-compressed file inflates to more than 1048576 bytes, the "
              "limit of its inflated size\n",
              QvGzipReadError(bomb.error, bomb.overLimit));
    EXPECT_EQ("VRML read error: the gzip-compressed file is truncated or corrupt (unexpected end "
              "of file)\n",
              QvGzipReadError("unexpected end of file", false));
}

TEST(GzipInflate, OnlyTheTwoMagicBytesMeanGzip) {
    EXPECT_TRUE(QvIsGzip(std::string("\x1f\x8b", 2)));
    EXPECT_FALSE(QvIsGzip(std::string("\x1f", 1)));
    EXPECT_FALSE(QvIsGzip(std::string("\x1f#VRML")));
    EXPECT_FALSE(QvIsGzip(std::string()));
    EXPECT_FALSE(QvIsGzip(nullptr, 2));
}

}  // namespace
