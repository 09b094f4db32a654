// Gzip-compressed files: QvReadFile inflates what starts with the gzip magic
// bytes, so that the import and the tool read .wrl.gz files as they are;
// a truncated or corrupt stream is a failed read with a message, and a file
// that only starts like one is read as plain text.

#include <gtest/gtest.h>

#include <zlib.h>

#include <fstream>
#include <string>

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
