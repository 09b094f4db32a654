// The PerspectiveCamera written for a viewpoint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "WriterFixture.h"
#include "Zyl3DViewpoint.h"

namespace {

Zyl3DViewpoint Camera(ZylMathVectorf sight, ZylMathVectorf up, ZylMathVectorf right) {
    Zyl3DViewpoint viewpoint;
    viewpoint.SetSightDirection(sight);
    viewpoint.SetUpDirection(up);
    viewpoint.SetRightDirection(right);
    return viewpoint;
}

TEST_F(WriterTest, CameraLookingDownTheZAxis) {
    Zyl3DViewpoint viewpoint = Camera({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    viewpoint.SetOrigin(ZylMathPointf(1000, 2000, 3000));
    viewpoint.SetFocusDistance(5000);
    viewpoint.SetAngle(30);
    writer->InsertViewpoint(&viewpoint);
    EXPECT_EQ(Take(), "DEF PerspectiveCamera0 PerspectiveCamera\n{\n"
                      " position      1.000000 2.000000 3.000000\n"
                      " orientation   1.000000 0.000000 0.000000 0.000000\n"
                      " focalDistance 5.000000 \n"
                      " heightAngle   1.047167 \n}\n");
}

TEST_F(WriterTest, NullViewpointWritesNothing) {
    writer->InsertViewpoint(nullptr);
    EXPECT_EQ(Take(), "");
}

// The written axis and angle, turned back into a matrix, must carry VRML's
// default camera (looking along -Z, +Y up, +X right) onto the viewpoint.
struct CameraCase {
    const char *name;
    ZylMathVectorf sight, up, right;
};

class CameraRotationTest : public WriterTest, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraRotationTest, OrientationDescribesTheCamera) {
    const CameraCase &c = GetParam();
    Zyl3DViewpoint viewpoint = Camera(c.sight, c.up, c.right);
    writer->InsertViewpoint(&viewpoint);
    const std::string text = Take();
    const size_t at = text.find(" orientation   ");
    ASSERT_NE(at, std::string::npos) << text;
    double x, y, z, angle;
    ASSERT_EQ(std::sscanf(text.c_str() + at, " orientation %lf %lf %lf %lf", &x, &y, &z, &angle),
              4);
    const double length = std::sqrt(x * x + y * y + z * z);
    ASSERT_GT(length, 0.99) << text;
    x /= length;
    y /= length;
    z /= length;
    // Rodrigues: the images of the default camera's right, up and back axes.
    const double cosine = std::cos(angle), sine = std::sin(angle), versine = 1 - cosine;
    const double m[3][3] = {
        {cosine + x * x * versine, x * y * versine - z * sine, x * z * versine + y * sine},
        {y * x * versine + z * sine, cosine + y * y * versine, y * z * versine - x * sine},
        {z * x * versine - y * sine, z * y * versine + x * sine, cosine + z * z * versine}};
    const ZylMathVectorf columns[3] = {c.right, c.up, -c.sight};
    const float tolerance = 2e-3f;
    for (int column = 0; column < 3; ++column) {
        EXPECT_NEAR(m[0][column], columns[column].x, tolerance) << text << " column " << column;
        EXPECT_NEAR(m[1][column], columns[column].y, tolerance) << text << " column " << column;
        EXPECT_NEAR(m[2][column], columns[column].z, tolerance) << text << " column " << column;
    }
}

const float kHalf = std::sqrt(0.5f);
// A turn of about 1 degree about +Y: small, but well above the turn below
// which the camera is written unrotated.
const float kOneDegreeSine = std::sin(0.0174533f), kOneDegreeCosine = std::cos(0.0174533f);

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRotationTest,
    ::testing::Values(CameraCase{"Default", {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
                      // Directions a rounding off unit length put the cosine just above 1;
                      // that is still no rotation, not a half turn.
                      CameraCase{"DefaultSlightlyLong", {0, 0, -1.0000002f}, {0, 1, 0}, {1, 0, 0}},
                      CameraCase{"LookingAlongMinusX", {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                      CameraCase{"LookingDown", {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},
                      CameraCase{"Oblique", {-kHalf, 0, -kHalf}, {0, 1, 0}, {kHalf, 0, -kHalf}},
                      CameraCase{"TurnedByOneDegree",
                                 {-kOneDegreeSine, 0, -kOneDegreeCosine},
                                 {0, 1, 0},
                                 {kOneDegreeCosine, 0, -kOneDegreeSine}},
                      // Half turns: about Y, about Z (upside down), and about diagonals whose
                      // component signs must come out right.
                      CameraCase{"LookingAlongPlusZ", {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
                      CameraCase{"UpsideDown", {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}},
                      CameraCase{"HalfTurnAboutXPlusY", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                      CameraCase{"HalfTurnAboutXMinusY", {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
                      CameraCase{"HalfTurnAboutYPlusZ", {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
                      CameraCase{"HalfTurnAboutYMinusZ", {0, 1, 0}, {0, 0, -1}, {-1, 0, 0}},
                      CameraCase{"HalfTurnAboutXMinusZ", {1, 0, 0}, {0, -1, 0}, {0, 0, -1}}),
    [](const ::testing::TestParamInfo<CameraCase> &info) { return std::string(info.param.name); });

}  // namespace
