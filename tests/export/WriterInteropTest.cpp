// Every kind of block the writer emits, in one file, read back by Coin: the
// file must be valid VRML 1.0 and hold the geometry that was written.
#include <gtest/gtest.h>

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoMatrixTransform.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CoinReadBack.h"
#include "WriterFixture.h"
#include "Zyl3DViewpoint.h"
#include "Zyl4x4Matrix.h"
#include "ZylGraphicAttributeSet.h"

namespace {

// A writer whose file Coin reads back.
class CoinWriterTest : public WriterTest {
protected:
    void TearDown() override {
        WriterTest::TearDown();
        FinishCoin();
    }
};

// Reads path with Coin, which must find a scene and post no message, and
// hands the scene to check.
void ReadBack(const std::string &path, const std::function<void(SoSeparator &root)> &check) {
    bool checked = false;
    const CoinReadBack found = ReadBackWithCoin(path, [&](SoSeparator &root) {
        check(root);
        checked = true;
    });
    EXPECT_TRUE(found.read) << ReadFile(path);
    EXPECT_TRUE(checked);
    for (const std::string &message : found.messages)
        ADD_FAILURE() << message << "\n" << ReadFile(path);
}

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
    ReadBack(path, [](SoSeparator &root) {
        // Two definitions and one USE of the rep give six face sets, the quad one more.
        EXPECT_EQ(CoinCountOf(root, SoIndexedFaceSet::getClassTypeId()), 7);
        EXPECT_EQ(CoinCountOf(root, SoIndexedLineSet::getClassTypeId()), 5);
        EXPECT_EQ(CoinCountOf(root, SoPointSet::getClassTypeId()), 1);
        EXPECT_EQ(CoinCountOf(root, SoCylinder::getClassTypeId()), 1);
        auto *faces =
            static_cast<SoIndexedFaceSet *>(CoinFirst(root, SoIndexedFaceSet::getClassTypeId()));
        ASSERT_NE(faces, nullptr);
        const int expected[8] = {0, 1, 3, -1, 1, 2, 3, -1};
        ASSERT_EQ(faces->coordIndex.getNum(), 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(faces->coordIndex[i], expected[i]);
        auto *view = static_cast<SoPerspectiveCamera *>(
            CoinFirst(root, SoPerspectiveCamera::getClassTypeId()));
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->position.getValue()[2], 8.0f);
    });
}

TEST_F(CoinWriterTest, EveryBlockReadsBackInCoin) {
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
}

// Reads the file of NonFiniteValuesReadBackInCoin with Coin.
void CheckNonFiniteWithCoin(const std::string &path) {
    ReadBack(path, [](SoSeparator &root) {
        EXPECT_EQ(CoinCountOf(root, SoIndexedLineSet::getClassTypeId()), 3);
        EXPECT_EQ(CoinCountOf(root, SoMatrixTransform::getClassTypeId()), 2);
        auto *coordinates =
            static_cast<SoCoordinate3 *>(CoinFirst(root, SoCoordinate3::getClassTypeId()));
        ASSERT_NE(coordinates, nullptr);
        ASSERT_EQ(coordinates->point.getNum(), 2);
        EXPECT_EQ(coordinates->point[0], SbVec3f(0, 1, 2));
        EXPECT_EQ(coordinates->point[1], SbVec3f(6, 7, 0));
        auto *cylinder = static_cast<SoCylinder *>(CoinFirst(root, SoCylinder::getClassTypeId()));
        ASSERT_NE(cylinder, nullptr);
        EXPECT_EQ(cylinder->radius.getValue(), 0.0f);
        EXPECT_EQ(cylinder->height.getValue(), 0.0f);
        auto *view = static_cast<SoPerspectiveCamera *>(
            CoinFirst(root, SoPerspectiveCamera::getClassTypeId()));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->position.getValue(), SbVec3f(0, 0, 8));
        EXPECT_EQ(view->focalDistance.getValue(), 0.0f);
        EXPECT_EQ(view->heightAngle.getValue(), 0.0f);
    });
}

// NaN and infinities in every block that carries numbers: Coin reads the
// file without a message, and finds the values written as 0.
TEST_F(CoinWriterTest, NonFiniteValuesReadBackInCoin) {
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

    CheckNonFiniteWithCoin(path);
}

}  // namespace
