// Long lists formatted on several threads: the text is the same, byte for
// byte, as on one thread, for the piece writer alone (rows of every length,
// lists that wrap the window of pieces many times) and for whole exports of
// large and small reps.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ScratchPath.h"
#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVertexBuffer.h"
#include "ZylVrml.h"
#include "ZylVrmlPieceWriter.h"
#include "ZylVrmlTextBlock.h"

namespace {

std::string Contents(FILE *file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, n);
    return text;
}

std::string FileContents(const std::string &path) {
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    std::string text = Contents(file);
    std::fclose(file);
    return text;
}

// Row r: its number squared, then r % 13 letters, so that the rows of a
// piece, and the pieces, differ in length and a lost, repeated or swapped
// row shows.
constexpr std::size_t kRowRoom = 40;
char *WriteTestRow(char *cursor, std::size_t row) {
    cursor = std::to_chars(cursor, cursor + 24, static_cast<unsigned long long>(row) * row).ptr;
    for (std::size_t i = 0; i < row % 13; ++i) *cursor++ = static_cast<char>('a' + i);
    *cursor++ = '\n';
    return cursor;
}

// A block with text before and after its rows, through `pieces` or alone.
std::string BlockText(std::size_t count, ZylVrmlPieceWriter *pieces) {
    FILE *file = std::tmpfile();
    if (file == nullptr) return {};
    {
        ZylVrmlTextBlock out(file, pieces);
        out.Literal("before\n");
        out.Rows<kRowRoom>(count, WriteTestRow);
        out.Literal("after\n");
        out.Rows<kRowRoom>(count / 3, WriteTestRow);  // a second list on the same threads
    }
    std::string text = Contents(file);
    std::fclose(file);
    return text;
}

TEST(PieceWriterTest, RowsKeepTheirOrderOnEveryThreadCount) {
    // The least list that is split, and one of hundreds of pieces whose
    // last piece is short.
    for (const std::size_t count : {std::size_t{32768}, std::size_t{1000003}}) {
        const std::string alone = BlockText(count, nullptr);
        ASSERT_GT(alone.size(), 7 * count);
        for (const unsigned threads : {2u, 3u, 16u}) {
            ZylVrmlPieceWriter pieces(threads);
            ASSERT_TRUE(pieces.Splits(count, kRowRoom)) << count;
            // Not EXPECT_EQ: a diff of megabytes would take minutes to print.
            EXPECT_TRUE(BlockText(count, &pieces) == alone) << count << " rows, " << threads;
        }
    }
}

TEST(PieceWriterTest, ShortListsAndOneThreadAreNotSplit) {
    EXPECT_FALSE(ZylVrmlPieceWriter(8).Splits(32767, kRowRoom));
    EXPECT_FALSE(ZylVrmlPieceWriter(1).Splits(1000000, kRowRoom));
    EXPECT_FALSE(ZylVrmlPieceWriter(8).Splits(1000000, ZylVrmlPieceWriter::kPieceRoom + 1));
}

// A square grid of side x side points (with normals) on a shared buffer,
// whose values include some that are not finite, negative zero and large
// and small magnitudes; one face of triangle strips between the rows and a
// fan.
ZylSurfacicRep *SharedGrid(int side) {
    std::vector<float> points, normals;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const int k = row * side + column;
            float x = 0.37f * column, y = -1.3e-5f * row, z = std::sin(0.01f * k) * 4.5e7f;
            if (k % 997 == 0) x = std::numeric_limits<float>::quiet_NaN();
            if (k % 1999 == 0) y = std::numeric_limits<float>::infinity();
            if (k % 503 == 0) z = -0.0f;
            points.insert(points.end(), {x, y, z});
            normals.insert(normals.end(), {std::cos(0.1f * k), std::sin(0.1f * k), 1e-30f * k});
        }
    auto *buffer = new ZylVertexBuffer(points.data(), side * side, normals.data(), side * side);
    std::vector<int> strips, lengths, fan{0, 3, 6, 9, 12};
    for (int row = 0; row + 1 < side; ++row) {
        for (int column = 0; column < side; ++column) {
            strips.push_back(3 * (row * side + column));
            strips.push_back(3 * ((row + 1) * side + column));
        }
        lengths.push_back(2 * side);
    }
    const int fanLength = static_cast<int>(fan.size());
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->AddFace(new Zyl3DFaceGP(buffer, nullptr, 0, strips.data(),
                                 static_cast<int>(lengths.size()), lengths.data(), fan.data(), 1,
                                 &fanLength),
                 ZylGraphicAttributeSet());
    rep->SetVertexBuffer(buffer);
    return rep;
}

// A face with vertices of its own: `triangles` isolated triangles.
ZylSurfacicRep *OwnVertices(int triangles) {
    std::vector<float> points, normals;
    std::vector<int> corners;
    for (int i = 0; i < 3 * triangles; ++i) {
        points.insert(points.end(), {1.0f * i, 0.5f * (i % 7), -2.0f / (i + 1)});
        normals.insert(normals.end(), {0, 0, 1});
        corners.push_back(3 * i);
    }
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->AddFace(new Zyl3DFaceGP(points.data(), static_cast<int>(points.size()), normals.data(),
                                 static_cast<int>(normals.size()), corners.data(), triangles,
                                 nullptr, 0, nullptr, nullptr, 0, nullptr),
                 ZylGraphicAttributeSet());
    return rep;
}

TEST(ParallelExportTest, LargeAndSmallRepsWriteTheSameBytesOnEveryThreadCount) {
    // Large lists (past the split) and small ones (below it) in one file.
    std::vector<ZylRep *> reps = {SharedGrid(3), SharedGrid(260), OwnVertices(2),
                                  OwnVertices(40000), SharedGrid(20)};
    const std::string path = ScratchPath();
    ASSERT_EQ(ZylSaveVrmlOnThreads(reps.data(), static_cast<int>(reps.size()), nullptr,
                                   ZylUnicodeString(path.c_str()), 0, 1),
              0);
    const std::string alone = FileContents(path);
    ASSERT_GT(alone.size(), 5000000u);
    for (const unsigned threads : {2u, 5u, 0u}) {
        ASSERT_EQ(ZylSaveVrmlOnThreads(reps.data(), static_cast<int>(reps.size()), nullptr,
                                       ZylUnicodeString(path.c_str()), 0, threads),
                  0);
        EXPECT_TRUE(FileContents(path) == alone) << threads << " threads";
    }
    // ZylSaveVrml takes every hardware thread, with the same bytes.
    ASSERT_EQ(ZylSaveVrml(reps.data(), static_cast<int>(reps.size()), nullptr,
                          ZylUnicodeString(path.c_str()), 0),
              0);
    EXPECT_TRUE(FileContents(path) == alone);
    std::remove(path.c_str());
    for (ZylRep *rep : reps) rep->Release();
}

}  // namespace
