// File frame, separators and the transform stack of the writer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "WriterFixture.h"
#include "Zyl4x4Matrix.h"

namespace {

Zyl4x4Matrix Scale(float x, float y, float z) {
    return Zyl4x4Matrix(ZylMathVectorf(x, 0, 0), ZylMathVectorf(0, y, 0), ZylMathVectorf(0, 0, z),
                        ZylMathVectorf(0, 0, 0));
}

TEST_F(WriterTest, SeparatorsAndTrailer) {
    writer->OpenSeparator();
    writer->CloseLevel();
    EXPECT_EQ(Take(), "Separator {\n}\n");
    EXPECT_EQ(writer->Close(), 0);
    EXPECT_EQ(writer->file, nullptr);
    EXPECT_EQ(ReadFile(path), "#VRML V1.0 ascii\nSeparator{\nSeparator {\n}\n\n}\n");
    EXPECT_EQ(writer->Close(), 1);  // nothing left to close
}

TEST_F(WriterTest, MatrixRowsAreWrittenInStorageOrder) {
    const Zyl4x4Matrix matrix(ZylMathVectorf(0, 1, 0), ZylMathVectorf(-1, 0, 0),
                              ZylMathVectorf(0, 0, 2.5f), ZylMathVectorf(1.5f, -2, 3e-7f));
    writer->PushMatrix(&matrix);
    EXPECT_EQ(Take(),
              "\nMatrixTransform { matrix\n 0 1 0 0\n-1 0 0 0\n 0 0 2.5 0\n 1.5 -2 3e-07 1\n}\n");
    EXPECT_EQ(writer->orientation, 1);
    const Zyl4x4Matrix unit = Scale(0.001f, 0.001f, 0.001f);
    writer->PushMatrix(&unit);
    EXPECT_EQ(Take(),
              "\nMatrixTransform { matrix\n 0.001 0 0 0\n0 0.001 0 0\n 0 0 0.001 0\n 0 0 0 1\n}\n");
}

TEST_F(WriterTest, OrientationFollowsMirroringMatrices) {
    const Zyl4x4Matrix base = Scale(1, 1, 1);
    const Zyl4x4Matrix mirror = Scale(1, -1, 1);
    writer->PushMatrix(&base);  // the bottom of the stack, never popped
    writer->PushMatrix(nullptr);
    EXPECT_EQ(writer->orientation, 1);
    writer->PushMatrix(&mirror);
    EXPECT_EQ(writer->orientation, -1);
    writer->PushMatrix(&mirror);
    EXPECT_EQ(writer->orientation, 1);
    writer->PopMatrix();
    EXPECT_EQ(writer->orientation, -1);
    writer->PopMatrix();
    EXPECT_EQ(writer->orientation, 1);
    Take();
    writer->PopMatrix();  // the null matrix: no change, nothing written
    EXPECT_EQ(writer->orientation, 1);
    EXPECT_EQ(Take(), "");
}

TEST(WriterFile, MissingDirectoryIsReported) {
    ZylColorMap colorMap;
    const std::string path = ScratchDirectory() + "/no such directory/out.wrl";
    ZylVrmlOptions writer(&colorMap, ZylUnicodeString(path.c_str()), 0);
    EXPECT_EQ(writer.IsFileNameCorrect(), 1);
    EXPECT_EQ(writer.Close(), 1);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

// A writer that gives up (memory ran out) removes what it wrote and leaves
// an existing target as it was.
TEST(WriterFile, AbandonedExportLeavesTheTargetAsItWas) {
    ZylColorMap colorMap;
    const std::string path = ScratchPath("_abandoned.wrl");
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        unlink(path.c_str());
        if (existing) {
            ZylVrmlOptions first(&colorMap, ZylUnicodeString(path.c_str()), 0);
            ASSERT_EQ(first.Close(), 0);
        }
        const std::string before = existing ? ReadFile(path) : "";
        {
            ZylVrmlOptions writer(&colorMap, ZylUnicodeString(path.c_str()), 0);
            writer.OpenSeparator();
            writer.Abandon();
            EXPECT_EQ(writer.file, nullptr);
            EXPECT_EQ(writer.Close(), 1);
        }
        EXPECT_EQ(existing, access(path.c_str(), F_OK) == 0);
        if (existing) {
            EXPECT_EQ(before, ReadFile(path));
        }
    }
}

TEST(WriterFile, FullDeviceFailsTheClose) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
    ZylColorMap colorMap;
    ZylVrmlOptions writer(&colorMap, ZylUnicodeString("/dev/full"), 0);
    ASSERT_EQ(writer.IsFileNameCorrect(), 0);
    writer.OpenSeparator();
    writer.CloseLevel();
    EXPECT_EQ(writer.Close(), 1);
}

}  // namespace
