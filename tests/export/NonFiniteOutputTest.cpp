// A value that is not finite (NaN or an infinity) is written as 0 in every
// block that carries numbers, so that the file stays readable; finite values
// beside it keep their text.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "WriterFixture.h"
#include "Zyl3DViewpoint.h"
#include "Zyl4x4Matrix.h"

namespace {

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Two points: a NaN, then both infinities.
const float kPoints[6] = {kNan, 1, 2.5f, 3, kInf, -kInf};
const char kCoordinates[] = "Coordinate3 {\n\tpoint\t[\n\t\t 0 1 2.5,\n\t\t 3 0 0,\n"
                            "\t\t]}\nIndexedLineSet {\n\tcoordIndex\t[";

TEST_F(WriterTest, NonFiniteLinePointsAreWrittenAsZero) {
    const int offsets[2] = {0, 3};
    writer->Make3DEdgeGP(kPoints, offsets, 2);
    EXPECT_EQ(Take(), std::string(kCoordinates) + "0,1,-1]\n}\n");
    writer->Make3DLineGP(kPoints, 2, 0);
    EXPECT_EQ(Take(), std::string(kCoordinates) + "0,1,-1,]\n}\n");
    writer->Make3DPolyLineGP(kPoints, 2);
    EXPECT_EQ(Take(), std::string(kCoordinates) + "0,1,-1]\n}\n");
}

TEST_F(WriterTest, NonFiniteMatrixCoefficientsAreWrittenAsZero) {
    const Zyl4x4Matrix matrix(ZylMathVectorf(kNan, 1, 0), ZylMathVectorf(-1, kInf, 0),
                              ZylMathVectorf(0, 0, 2.5f), ZylMathVectorf(1.5f, -kInf, 3e-7f));
    writer->PushMatrix(&matrix);
    EXPECT_EQ(Take(),
              "\nMatrixTransform { matrix\n 0 1 0 0\n-1 0 0 0\n 0 0 2.5 0\n 1.5 0 3e-07 1\n}\n");
}

TEST_F(WriterTest, NonFiniteCylinderValuesAreWrittenAsZero) {
    // The third direction's NaN makes the frame's handedness unknown: the
    // rows keep their order.
    const float axis[3] = {0, 0, 1}, second[3] = {1, 0, 0}, third[3] = {0, 1, kNan};
    const float centre[3] = {kNan, 5, kInf};
    writer->Make3DCylinderGP(axis, second, third, kNan, kInf, centre);
    EXPECT_EQ(Take(), "\tMatrixTransform  {\n\tmatrix \t"
                      "\t\t\t1 0 0 0\n\t\t\t0 0 1 0\n\t\t\t0 1 0 0\n\t\t\t0 5 0 1\n"
                      "\t}\n\tCylinder {\n\t\tradius 0\n\t\theight 0\n\t}\n");
}

TEST_F(WriterTest, NonFiniteCameraValuesAreWrittenAsZero) {
    Zyl3DViewpoint viewpoint;
    viewpoint.SetSightDirection(ZylMathVectorf(0, 0, -1));
    viewpoint.SetUpDirection(ZylMathVectorf(0, 1, 0));
    viewpoint.SetRightDirection(ZylMathVectorf(1, 0, 0));
    viewpoint.SetOrigin(ZylMathPointf(kNan, -kInf, 3000));
    viewpoint.SetFocusDistance(kInf);
    viewpoint.SetAngle(kNan);
    writer->InsertViewpoint(&viewpoint);
    EXPECT_EQ(Take(), "DEF PerspectiveCamera0 PerspectiveCamera\n{\n"
                      " position      0 0 3.000000\n"
                      " orientation   1.000000 0.000000 0.000000 0.000000\n"
                      " focalDistance 0 \n"
                      " heightAngle   0 \n}\n");
}

}  // namespace
