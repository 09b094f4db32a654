// Every kind of block the writer emits, in one file, read back by Coin: the
// file must be valid VRML 1.0 and hold the geometry that was written.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "CoinReadBack.h"
#include "WriterFixture.h"
#include "Zyl3DViewpoint.h"
#include "Zyl4x4Matrix.h"
#include "ZylGraphicAttributeSet.h"

namespace {

// A surfacic rep as the makers write it: hints, DEF, separators, the rep's
// vertex block, a smooth face on the shared vertices, then a planar face with
// its own normal.
void WriteSharedRep(ZylVrmlOptions &w, ZylRep *rep) {
    static const float vertices[12] = {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 5};
    static const float normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0.1f, 0.99f};
    w.SetShapeType(ZylUnicodeString("SOLID"));
    if (w.IsDitoDefined(rep) == 0) return;
    w.OpenSeparator();
    w.OpenSeparator();
    w.SetEditMode(0);
    w.InitGLForRep(vertices, 12, normals, 12);
    ZylGraphicAttributeSet red;
    red.SetColorIndex(255);
    red.SetRGBA(255, 0, 0, 255);
    w.SetColor(red.GetColorIndex(), 1, &red, 0);
    w.InitGL(vertices, 12, normals, 12, 2);
    for (int v : {0, 1, 3, 2}) w.Strip(v, v);
    w.Reset();
    w.Free();
    w.SetColor(4, 0, nullptr, 0);
    w.InitGL(vertices, 12, normals, 1, 1);
    for (int v : {0, 2, 3}) w.Triangle(v, 0);
    w.Reset();
    w.Free();
    w.CloseLevel();
    w.CloseLevel();
}

// Reads the file with Coin and checks what it finds.
void CheckWithCoin(const std::string &path) {
    const CoinReadBack found = ReadBackWithCoin(path);
    ASSERT_TRUE(found.read) << ReadFile(path);
    for (const std::string &message : found.messages) ADD_FAILURE() << message;

    // Two definitions and one USE of the rep give six face sets, the quad one more.
    EXPECT_EQ(found.faceSets, 7);
    EXPECT_EQ(found.lineSets, 5);
    EXPECT_EQ(found.pointSets, 1);
    EXPECT_EQ(found.cylinders.size(), 1u);
    EXPECT_EQ(found.firstFaceIndices, (std::vector<int>{0, 1, 3, -1, 1, 2, 3, -1}));
    ASSERT_TRUE(found.hasCamera);
    EXPECT_FLOAT_EQ(found.cameraPosition[2], 8.0f);
}

TEST_F(WriterTest, EveryBlockReadsBackInCoin) {
    Zyl3DViewpoint camera;
    camera.SetOrigin(ZylMathPointf(500, -250, 8000));
    writer->InsertViewpoint(&camera);
    const Zyl4x4Matrix unit(ZylMathVectorf(0.001f, 0, 0), ZylMathVectorf(0, 0.001f, 0),
                            ZylMathVectorf(0, 0, 0.001f), ZylMathVectorf(0, 0, 0));
    writer->PushMatrix(&unit);

    int storage = 0;
    ZylRep *rep = reinterpret_cast<ZylRep *>(&storage);
    WriteSharedRep(*writer, rep);
    // The same rep again, then under a mirror: a USE and a mirrored DEF.
    WriteSharedRep(*writer, rep);
    writer->OpenSeparator();
    const Zyl4x4Matrix mirror(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0),
                              ZylMathVectorf(0, 0, 1), ZylMathVectorf(100, 0, 0));
    writer->PushMatrix(&mirror);
    WriteSharedRep(*writer, rep);
    writer->PopMatrix();
    writer->CloseLevel();

    // A face with its own vertices and one normal for all (OVERALL/DEFAULT pair).
    static const float quad[12] = {0, 0, 20, 5, 0, 20, 5, 5, 20, 0, 5, 20};
    static const float up[3] = {0, 0, 1};
    writer->OpenSeparator();
    writer->SetEditMode(1);
    writer->InitGL(quad, 12, up, 0, 2);
    for (int v : {0, 1, 2, 3}) writer->Fan(v, 0);
    writer->Reset();
    writer->Free();
    writer->CloseLevel();

    static const float line[12] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const int offsets[3] = {0, 6, 9};
    writer->OpenSeparator();
    writer->SetColor(249, 0, nullptr, 1);
    writer->Make3DEdgeGP(line, offsets, 3);
    writer->Make3DLineGP(line, 4, 0);
    writer->Make3DLineGP(line, 4, 2);
    writer->Make3DLineGP(line, 4, 7);
    writer->Make3DPolyLineGP(line, 3);
    writer->Make3DMarkerGP(line, 4);
    writer->CloseLevel();

    static const float axis[3] = {0, 0, 1}, second[3] = {1, 0, 0}, third[3] = {0, 1, 0},
                       centre[3] = {5, 5, 5};
    writer->OpenSeparator();
    writer->Make3DCylinderGP(axis, second, third, 10, 3, centre);
    writer->CloseLevel();
    ASSERT_EQ(writer->Close(), 0);

    CheckWithCoin(path);
    FinishCoin();
}

// NaN and infinities in every block that carries numbers: Coin reads the
// file without a message, and finds the values written as 0.
TEST_F(WriterTest, NonFiniteValuesReadBackInCoin) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    Zyl3DViewpoint camera;
    camera.SetOrigin(ZylMathPointf(nan, inf, 8000));
    camera.SetFocusDistance(-inf);
    camera.SetAngle(nan);
    writer->InsertViewpoint(&camera);
    const Zyl4x4Matrix matrix(ZylMathVectorf(nan, 0, 0), ZylMathVectorf(0, inf, 0),
                              ZylMathVectorf(0, 0, 1), ZylMathVectorf(-inf, 0, 0));
    writer->PushMatrix(&matrix);
    const float points[9] = {nan, 1, 2, 3, inf, 5, 6, 7, -inf};
    const int offsets[2] = {0, 6};
    writer->Make3DEdgeGP(points, offsets, 2);
    writer->Make3DLineGP(points, 3, 2);
    writer->Make3DPolyLineGP(points, 3);
    const float axis[3] = {0, 0, nan}, second[3] = {1, 0, 0}, third[3] = {0, 1, 0},
                centre[3] = {inf, 5, 5};
    writer->Make3DCylinderGP(axis, second, third, nan, inf, centre);
    ASSERT_EQ(writer->Close(), 0);

    const CoinReadBack found = ReadBackWithCoin(path);
    ASSERT_TRUE(found.read) << ReadFile(path);
    for (const std::string &message : found.messages) ADD_FAILURE() << message;
    EXPECT_EQ(found.lineSets, 3);
    ASSERT_EQ(found.cylinders.size(), 1u);
    EXPECT_EQ(found.cylinders[0].radius, 0.0f);
    EXPECT_EQ(found.cylinders[0].height, 0.0f);
    ASSERT_TRUE(found.hasCamera);
    EXPECT_EQ(found.cameraPosition[0], 0.0f);
    EXPECT_EQ(found.cameraPosition[1], 0.0f);
    EXPECT_FLOAT_EQ(found.cameraPosition[2], 8.0f);
    FinishCoin();
}

}  // namespace
