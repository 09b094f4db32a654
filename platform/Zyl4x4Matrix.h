// Stand-in for the host platform's 4x4 transformation matrix.
//
// Storage: sixteen floats in VRML MatrixTransform order, that is row-vector
// convention. Rows 0, 1 and 2 are the images of the X, Y and Z axes (fourth
// coefficient 0), row 3 is the translation (fourth coefficient 1). A point p is
// transformed as p' = p * M.
//
// Product: A * B applies A first, then B (p * (A * B) = (p * A) * B). So
// "M := X * M" puts X in front of everything M already does, as a VRML
// transformation node does for the nodes after it.
//
// Rotation constructor (vector v, point c): rotation about the axis through c
// along v by the angle |v| in radians, turning clockwise when looking from the
// tip of v towards c (the left-hand sense). A caller that wants VRML's
// counter-clockwise rotation by a about the unit axis d passes v = (-a) * d.
//
// The matrix keeps two doubles beside its coefficients, refreshed on every
// change: the determinant (of the whole 4x4 matrix) and the scale factor, the
// cube root of the absolute determinant of the 3x3 axis part. For a uniform
// scale s that is |s|; after a non-uniform scale it is the geometric mean of
// the axis scales (the factor that keeps volumes).
#ifndef ZYL_4X4_MATRIX_H
#define ZYL_4X4_MATRIX_H

#include "ZylMathVector.h"

class Zyl4x4Matrix {
public:
    // Identity.
    Zyl4x4Matrix();
    // From sixteen coefficients in storage order.
    explicit Zyl4x4Matrix(const float coefficients[16]);
    // From the images of the three axes and a translation.
    Zyl4x4Matrix(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                 const ZylMathVectorf &zAxis, const ZylMathVectorf &translation);
    Zyl4x4Matrix(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                 const ZylMathVectorf &zAxis, const ZylMathPointf &origin);
    // Translation by a vector.
    explicit Zyl4x4Matrix(const ZylMathVectorf &translation);
    // Rotation about a point (see the top of this file for the sense).
    Zyl4x4Matrix(const ZylMathVectorf &rotation, const ZylMathPointf &centre);

    Zyl4x4Matrix(const Zyl4x4Matrix &) = default;
    Zyl4x4Matrix &operator=(const Zyl4x4Matrix &) = default;

    // A * B: A first, then B.
    Zyl4x4Matrix operator*(const Zyl4x4Matrix &other) const;
    bool operator==(const Zyl4x4Matrix &other) const;
    bool operator!=(const Zyl4x4Matrix &other) const { return !(*this == other); }

    // The three axis images and the translation.
    void GetComponents(ZylMathVectorf &xAxis, ZylMathVectorf &yAxis, ZylMathVectorf &zAxis,
                       ZylMathPointf &origin) const;
    void GetComponents(ZylMathVectorf &xAxis, ZylMathVectorf &yAxis, ZylMathVectorf &zAxis,
                       ZylMathVectorf &translation) const;
    // Replaces the axis images and the translation; the last column becomes 0, 0, 0, 1.
    void SetComponents(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                       const ZylMathVectorf &zAxis, const ZylMathPointf &origin);
    void SetComponents(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                       const ZylMathVectorf &zAxis, const ZylMathVectorf &translation);

    // Transforms a point in place (affine: the last column is not used).
    void multiply(ZylMathPointf &point) const;
    void multiply(float point[3]) const;

    // Sixteen coefficients in storage order.
    const float *GetCoefficients() const { return _m; }
    void SetCoefficients(const float coefficients[16]);
    float GetCoefficient(int row, int column) const;

    // The matrix that undoes this one (affine: axis part inverted, translation
    // carried back). 0 and `inverse` untouched when the axis part is singular
    // or the inverse would not be finite.
    int GetInverse(Zyl4x4Matrix &inverse) const;

    double GetDeterminant() const { return _determinant; }
    double GetScale() const { return _scale; }
    int IsIdentity() const;

private:
    void SetIdentity();
    void Refresh();

    float _m[16];
    double _determinant = 1.0;
    double _scale = 1.0;
};

#endif
