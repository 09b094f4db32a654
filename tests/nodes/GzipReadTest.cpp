// Gzip-compressed files: QvReadFile inflates what starts with the gzip magic
// bytes, so that the import and the tool read .wrl.gz files as they are;
// a truncated or corrupt stream is a failed read with a message, and a file
// that only starts like one is read as plain text.

#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <fstream>
#include <string>

#include "GzipBytes.h"
#include "MessageCapture.h"
#include "QvRead.h"
#include "QvTreeSummary.h"
#include "ScratchPath.h"

namespace {

// A scene long enough to fill several of the reader's blocks.
std::string LargeScene() {
    std::string text = "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [\n";
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i) + " " + std::to_string(i % 7) + " 0.5,\n";
    text += "] }\nIndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }\n}\n";
    return text;
}

std::string Gzip(const std::string &text, const std::string &suffix) {
    const std::string path = ScratchPath(suffix);
    gzFile file = gzopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, file);
    EXPECT_EQ(static_cast<int>(text.size()),
              gzwrite(file, text.data(), static_cast<unsigned>(text.size())));
    EXPECT_EQ(Z_OK, gzclose(file));
    return path;
}

std::string WriteBytes(const std::string &bytes, const std::string &suffix) {
    const std::string path = ScratchPath(suffix);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(GzipRead, CompressedFileReadsAsThePlainOne) {
    const std::string text = LargeScene();
    MessageCapture messages;
    QvReadResult plain = QvReadFile(WriteBytes(text, ".wrl").c_str());
    QvReadResult packed = QvReadFile(Gzip(text, ".wrl.gz").c_str());
    ASSERT_TRUE(plain.complete);
    ASSERT_TRUE(packed.opened);
    EXPECT_TRUE(packed.complete);
    const QvTreeSummary a = QvTreeSummary::of(plain.root.get());
    const QvTreeSummary b = QvTreeSummary::of(packed.root.get());
    EXPECT_EQ(20000, b.coordinates);
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.faceIndices, b.faceIndices);
    EXPECT_EQ("", messages.take());
}

TEST(GzipRead, TruncatedOrCorruptStreamsFail) {
    const std::string text = LargeScene();
    const std::string packed = ReadFile(Gzip(text, "_whole.wrl.gz"));
    ASSERT_GT(packed.size(), 1000u);
    std::string flipped = packed;
    flipped[flipped.size() / 2] ^= 0x55;
    std::string badCheck = packed;
    badCheck[badCheck.size() - 6] ^= 0x01;  // the CRC of the trailer
    const struct {
        const char *name;
        std::string bytes;
    } cases[] = {
        {"cut before the trailer", packed.substr(0, packed.size() - 8)},
        {"cut in the middle", packed.substr(0, packed.size() / 2)},
        {"the header alone", packed.substr(0, 10)},
        {"a damaged block", flipped},
        {"a wrong check value", badCheck},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture messages;
        const QvReadResult read = QvReadFile(WriteBytes(c.bytes, ".wrl.gz").c_str());
        EXPECT_TRUE(read.opened);
        EXPECT_FALSE(read.complete);
        EXPECT_NE(std::string::npos,
                  messages.take().find(
                      "VRML read error: the gzip-compressed file is truncated or corrupt ("));
    }
}

TEST(GzipRead, OnlyTheTwoMagicBytesMeanGzip) {
    MessageCapture messages;
    // The first magic byte alone: read as text, and refused for its header.
    QvReadResult read =
        QvReadFile(WriteBytes("\x1f#VRML V1.0 ascii\nCube { }\n", "_first.wrl").c_str());
    EXPECT_TRUE(read.opened);
    EXPECT_FALSE(read.complete);
    EXPECT_NE(std::string::npos, messages.take().find("valid header"));
    // A file of one byte, and an empty one.
    for (const char *bytes : {"\x1f", ""}) {
        read = QvReadFile(WriteBytes(bytes, "_short.wrl").c_str());
        EXPECT_TRUE(read.opened);
        EXPECT_FALSE(read.complete);
    }
}

}  // namespace

namespace {

// The inflated size limit, at its boundary, for a file and for bytes in
// memory alike; members of a multi-member file count together.
TEST(GzipRead, InflatedSizeLimitStopsTheRead) {
    const std::string scene = "#VRML V1.0 ascii\nSeparator { Cube { } }\n";
    const std::string two = GzipBytes(scene.substr(0, 20)) + GzipBytes(scene.substr(20));
    const unsigned long long size = scene.size();
    const struct {
        const char *name;
        std::string bytes;
        unsigned long long limit;
        bool complete;
    } cases[] = {
        {"at the limit", GzipBytes(scene), size, true},
        {"one byte over", GzipBytes(scene), size - 1, false},
        {"two members at the limit", two, size, true},
        {"two members over", two, size - 1, false},
        {"over within the header", GzipBytes(scene), 5, false},
        {"trailing bytes ignored", GzipBytes(scene) + "garbage", size, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QvReadOptions options;
        options.maxInflatedBytes = c.limit;
        const std::string over =
            "VRML read error: the gzip-compressed file inflates to more than " +
            std::to_string(c.limit) + " bytes, the limit of its inflated size\n";
        for (const bool fromFile : {true, false}) {
            SCOPED_TRACE(fromFile ? "file" : "memory");
            MessageCapture messages;
            const QvReadResult read =
                fromFile ? QvReadFile(WriteBytes(c.bytes, ".wrl.gz").c_str(), options)
                         : QvReadBuffer(c.bytes.data(), c.bytes.size(), options);
            const std::string posted = messages.take();
            EXPECT_EQ(c.complete, read.complete);
            if (c.complete) {
                EXPECT_EQ("", posted);
                EXPECT_EQ("", read.limitReached);
                EXPECT_EQ(2, QvTreeSummary::of(read.root.get()).nodes);
            } else {
                // The cause comes first, before what the parser makes of the cut.
                EXPECT_EQ(0u, posted.find(over)) << posted;
                EXPECT_EQ("the gzip-compressed file inflates to more than " +
                              std::to_string(c.limit) + " bytes",
                          read.limitReached);
            }
        }
    }
}

// Blanks, line feeds, a comment and a string far larger than the reader's
// block: the blanks and the comment are skipped up to the inflated size
// limit, the string is refused at its own limit; each in bounded time.
TEST(GzipRead, BlanksCommentsAndStringsOfABombEndInBoundedTime) {
    const size_t size = 24u << 20;
    const std::string head = "#VRML V1.0 ascii\n";
    const struct {
        const char *name;
        std::string body;
        const char *message;
    } cases[] = {
        {"spaces", std::string(size, ' '), "inflates to more than 8388608 bytes"},
        {"line feeds", std::string(size, '\n'), "inflates to more than 8388608 bytes"},
        {"a comment", "#" + std::string(size, 'c'), "inflates to more than 8388608 bytes"},
        {"a quoted string", "Info { string \"" + std::string(size, 's') + "\" }",
         "String longer than 1048576 bytes"},
        {"a bare string", "Info { string " + std::string(size, 's') + " }",
         "String longer than 1048576 bytes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string packed = GzipBytes(head + c.body, 1);
        QvReadOptions options;
        const bool stringCase = c.body[0] == 'I';
        options.maxInflatedBytes = stringCase ? 2 * size : 8u << 20;
        options.maxStringBytes = 1u << 20;
        MessageCapture messages;
        const auto start = std::chrono::steady_clock::now();
        const QvReadResult read = QvReadBuffer(packed.data(), packed.size(), options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(read.complete);
        EXPECT_NE(std::string::npos, messages.take().find(c.message));
        EXPECT_LT(seconds, 20.0);  // a bound, not a timing: minutes before
    }
}

}  // namespace
