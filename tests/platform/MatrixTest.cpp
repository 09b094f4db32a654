// The platform matrix: storage order, constructors, product order, rotation
// sense, determinant and scale factor, and the vector types it is built from.
#include "Zyl4x4Matrix.h"
#include "ZylMathVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double halfPi = 1.5707963267948966;

// Compares with a tolerance because rotated points carry float sine and cosine rounding; exact
// zeros can't be expected there.
void ExpectPoint(const ZylMathPointf &p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

// multiply() overwrites its argument, so the point is taken by value and the caller's point stays
// as it was.
ZylMathPointf Moved(const Zyl4x4Matrix &m, ZylMathPointf p) {
    m.multiply(p);
    return p;
}

}  // namespace

TEST(Matrix, StoresAxisImagesThenTranslationRowByRow) {
    // The third axis ends in 10, not 9: with 9 the rows would be linearly dependent and the
    // determinant 0, which would hide errors.
    const Zyl4x4Matrix m(ZylMathVectorf(1, 2, 3), ZylMathVectorf(4, 5, 6), ZylMathVectorf(7, 8, 10),
                         ZylMathVectorf(11, 12, 13));
    const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 10, 0, 11, 12, 13, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.GetCoefficients()[i], expected[i]) << i;
    EXPECT_EQ(m.GetCoefficient(3, 0), 11.0f);
    EXPECT_EQ(m.GetCoefficient(4, 0), 0.0f);  // outside: no read past the array
    // 1*(50 - 48) - 2*(40 - 42) + 3*(32 - 35) = 2 + 4 - 9 = -3.
    EXPECT_NEAR(m.GetDeterminant(), -3.0, 1e-12);

    ZylMathVectorf a, b, c;
    ZylMathPointf origin;
    m.GetComponents(a, b, c, origin);
    EXPECT_EQ(a, ZylMathVectorf(1, 2, 3));
    EXPECT_EQ(c, ZylMathVectorf(7, 8, 10));
    EXPECT_EQ(origin, ZylMathPointf(11, 12, 13));
    // p * M: x picks row 0, y row 1, z row 2, plus row 3.
    ExpectPoint(Moved(m, ZylMathPointf(1, 1, 1)), 23, 27, 32);
}

TEST(Matrix, UnitScaleMatrixHasCubicDeterminantAndItsScale) {
    struct Case {
        float s;
        double determinant, scale;
    };
    // The scale is the cube root of the determinant's magnitude, so the mirrored case -2 has
    // determinant -8 but scale 2.
    const Case cases[] = {
        {0.001f, 1e-9, 0.001}, {1.0f, 1.0, 1.0}, {10.0f, 1000.0, 10.0}, {-2.0f, -8.0, 2.0}};
    for (const Case &c : cases) {
        const Zyl4x4Matrix m(ZylMathVectorf(c.s, 0, 0), ZylMathVectorf(0, c.s, 0),
                             ZylMathVectorf(0, 0, c.s), ZylMathVectorf(0, 0, 0));
        // The tolerance is relative: against a determinant of 1e-9, a fixed tolerance such as 1e-6
        // would accept 0 as well.
        EXPECT_NEAR(m.GetDeterminant(), c.determinant, std::fabs(c.determinant) * 1e-6) << c.s;
        EXPECT_NEAR(m.GetScale(), c.scale, c.scale * 1e-6) << c.s;
    }
    const Zyl4x4Matrix identity;
    EXPECT_TRUE(identity.IsIdentity());
    EXPECT_EQ(identity.GetDeterminant(), 1.0);
}

TEST(Matrix, DeterminantOfAFullMatrix) {
    // Not affine: the last column takes part.
    const float m[16] = {2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 4, 0, 5, 0, 0, 1};
    // det = 2*3*4*1 - 1*(3*4*5) = 24 - 60
    EXPECT_NEAR(Zyl4x4Matrix(m).GetDeterminant(), -36.0, 1e-9);
    // The scale looks at the upper 3x3 block alone, 2*3*4 = 24, and so differs from the cube root
    // of the full determinant's magnitude, 36.
    EXPECT_NEAR(Zyl4x4Matrix(m).GetScale(), std::cbrt(24.0), 1e-6);
}

TEST(Matrix, ProductAppliesTheLeftOperandFirst) {
    const Zyl4x4Matrix translate(ZylMathVectorf(1, 0, 0));
    const Zyl4x4Matrix scale(ZylMathVectorf(2, 0, 0), ZylMathVectorf(0, 2, 0),
                             ZylMathVectorf(0, 0, 2), ZylMathPointf(0, 0, 0));
    // Moved first, then scaled: x goes 1, 2, 4. In the swapped product below it goes 1, 2, 3, so
    // the two results tell the orders apart.
    ExpectPoint(Moved(translate * scale, ZylMathPointf(1, 0, 0)), 4, 0, 0);
    ExpectPoint(Moved(scale * translate, ZylMathPointf(1, 0, 0)), 3, 0, 0);
    EXPECT_NEAR((translate * scale).GetDeterminant(), 8.0, 1e-9);
    EXPECT_EQ(translate * Zyl4x4Matrix(), translate);
}

TEST(Matrix, RotationTurnsClockwiseByTheVectorLengthAboutThePoint) {
    // A VRML rotation by +90 degrees about +Z is passed as the vector (0, 0, -pi/2).
    const Zyl4x4Matrix vrmlQuarterTurn(ZylMathVectorf(0, 0, static_cast<float>(-halfPi)),
                                       ZylMathPointf(0, 0, 0));
    ExpectPoint(Moved(vrmlQuarterTurn, ZylMathPointf(1, 0, 0)), 0, 1, 0);
    // A point on the rotation axis must not move, whatever the angle.
    ExpectPoint(Moved(vrmlQuarterTurn, ZylMathPointf(0, 0, 5)), 0, 0, 5);
    EXPECT_NEAR(vrmlQuarterTurn.GetDeterminant(), 1.0, 1e-6);
    EXPECT_NEAR(vrmlQuarterTurn.GetScale(), 1.0, 1e-6);

    // About a point off the origin the point stays put.
    const Zyl4x4Matrix aboutPoint(ZylMathVectorf(0, 0, static_cast<float>(-halfPi)),
                                  ZylMathPointf(1, 1, 0));
    ExpectPoint(Moved(aboutPoint, ZylMathPointf(1, 1, 0)), 1, 1, 0);
    // The offset from the centre, (1, 0, 0), turns into (0, 1, 0); adding the centre (1, 1, 0)
    // back gives (1, 2, 0).
    ExpectPoint(Moved(aboutPoint, ZylMathPointf(2, 1, 0)), 1, 2, 0);

    // Around X by a vector of length pi/2 along +X: Y goes to -Z.
    const Zyl4x4Matrix aboutX(ZylMathVectorf(static_cast<float>(halfPi), 0, 0),
                              ZylMathPointf(0, 0, 0));
    ExpectPoint(Moved(aboutX, ZylMathPointf(0, 1, 0)), 0, 0, -1);

    // A zero vector is no rotation.
    EXPECT_TRUE(Zyl4x4Matrix(ZylMathVectorf(0, 0, 0), ZylMathPointf(3, 4, 5)).IsIdentity());
}

TEST(Matrix, SetComponentsScalesAxesAndKeepsAnAffineLastColumn) {
    // The last column starts as 9, 9, 9, 2, so the later checks for 0 and 1 hold only if
    // SetComponents rewrites that column.
    const float projective[16] = {1, 0, 0, 9, 0, 1, 0, 9, 0, 0, 1, 9, 0, 0, 0, 2};
    Zyl4x4Matrix m(projective);
    ZylMathVectorf a, b, c;
    ZylMathPointf origin;
    // Reads back the three unit axes; scaling them by 2, 3 and 4 gives the determinant 24 below.
    m.GetComponents(a, b, c, origin);
    m.SetComponents(a * 2.0f, b * 3.0f, c * 4.0f, ZylMathPointf(7, 8, 9));
    EXPECT_EQ(m.GetCoefficient(0, 3), 0.0f);
    EXPECT_EQ(m.GetCoefficient(3, 3), 1.0f);
    EXPECT_NEAR(m.GetDeterminant(), 24.0, 1e-9);
    EXPECT_NEAR(m.GetScale(), std::cbrt(24.0), 1e-6);
    // Each coordinate is its axis scale plus the new origin: 2 + 7, 3 + 8, 4 + 9.
    ExpectPoint(Moved(m, ZylMathPointf(1, 1, 1)), 9, 11, 13);

    // A mirror has a negative determinant.
    m.SetComponents(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0), ZylMathVectorf(0, 0, 1),
                    ZylMathVectorf());
    EXPECT_LT(m.GetDeterminant(), 0.0);
    float p[3] = {1, 2, 3};
    // This overload works in place on three plain floats and applies the same mirror, so only x
    // changes sign.
    m.multiply(p);
    EXPECT_EQ(p[0], -1.0f);
}

TEST(Vectors, NormDirectionsAndPointArithmetic) {
    // 9 + 16 + 144 = 169, whose root is 13.
    EXPECT_DOUBLE_EQ(ZylMathVectorf(3, 4, 12).Norm(), 13.0);
    const ZylMathDirectionf d(ZylMathVectorf(0, 0, 2));
    EXPECT_EQ(d, ZylMathVectorf(0, 0, 1));
    const ZylMathDirectionf zero(ZylMathVectorf(0, 0, 0));
    EXPECT_EQ(zero.Norm(), 0.0);  // no direction to take, and no NaN
    // The operand order fixes the sign: X cross Y is +Z, and swapping them would give -Z.
    EXPECT_EQ(ZylMathVectorf(1, 0, 0).Cross(ZylMathVectorf(0, 1, 0)), ZylMathVectorf(0, 0, 1));
    // The difference of two points is a vector, while a point plus a vector is again a point; the
    // expected types on these two lines follow that rule.
    EXPECT_EQ(ZylMathPointf(5, 5, 5) - ZylMathPointf(1, 2, 3), ZylMathVectorf(4, 3, 2));
    EXPECT_EQ(ZylMathPointf(1, 2, 3) + ZylMathVectorf(1, 1, 1), ZylMathPointf(2, 3, 4));
    EXPECT_EQ(-1.5f * ZylMathVectorf(0, 0, 2), ZylMathVectorf(0, 0, -3));
}
