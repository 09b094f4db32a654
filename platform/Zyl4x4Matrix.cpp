/*
 * Builds, combines, inverts and applies 4x4 transformations of row vectors. Every path that
 * changes the coefficients ends in Refresh or sets the identity, so the cached determinant and
 * scale match them; new code that writes _m directly must call Refresh afterwards. Point
 * transformation and inversion treat the matrix as affine and ignore the fourth column, whereas
 * product, equality and determinant use all sixteen values. Sums run in double and are rounded to
 * float when stored.
 */
#include "Zyl4x4Matrix.h"

#include <cmath>
#include <cstring>

Zyl4x4Matrix::Zyl4x4Matrix() { SetIdentity(); }

Zyl4x4Matrix::Zyl4x4Matrix(const float coefficients[16]) { SetCoefficients(coefficients); }

Zyl4x4Matrix::Zyl4x4Matrix(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                           const ZylMathVectorf &zAxis, const ZylMathVectorf &translation) {
    SetComponents(xAxis, yAxis, zAxis, translation);
}

Zyl4x4Matrix::Zyl4x4Matrix(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                           const ZylMathVectorf &zAxis, const ZylMathPointf &origin) {
    SetComponents(xAxis, yAxis, zAxis, origin);
}

Zyl4x4Matrix::Zyl4x4Matrix(const ZylMathVectorf &translation) {
    SetIdentity();
    _m[12] = translation.x;
    _m[13] = translation.y;
    _m[14] = translation.z;
    Refresh();
}

Zyl4x4Matrix::Zyl4x4Matrix(const ZylMathVectorf &rotation, const ZylMathPointf &centre) {
    SetIdentity();
    const double angle = rotation.Norm();
    // A zero vector names no axis and would cause a division by zero below, so the matrix stays
    // the identity.
    if (angle > 0.0) {
        // Rodrigues' formula for the images of the axes, with the angle negated
        // (left-hand sense, see the header).
        const double ux = rotation.x / angle, uy = rotation.y / angle, uz = rotation.z / angle;
        // For v = (0, 0, pi/2) this gives c = 0 and s = -1 up to rounding, so the image of X is
        // (0, -1, 0).
        const double c = std::cos(-angle), s = std::sin(-angle), t = 1.0 - c;
        const double r[3][3] = {
            {c + ux * ux * t, uz * s + ux * uy * t, -uy * s + ux * uz * t},   // image of X
            {-uz * s + uy * ux * t, c + uy * uy * t, ux * s + uy * uz * t},   // image of Y
            {uy * s + uz * ux * t, -ux * s + uz * uy * t, c + uz * uz * t}};  // image of Z
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) _m[row * 4 + col] = static_cast<float>(r[row][col]);
        // The centre stays in place: translation = c - c * R.
        const double cx = centre.x, cy = centre.y, cz = centre.z;
        // With that quarter turn and centre (1, 0, 0), moved is (0, -1, 0) and the translation (1,
        // 1, 0), which brings the centre back to (1, 0, 0).
        for (int col = 0; col < 3; ++col) {
            const double moved = cx * r[0][col] + cy * r[1][col] + cz * r[2][col];
            const double fixed = col == 0 ? cx : (col == 1 ? cy : cz);
            _m[12 + col] = static_cast<float>(fixed - moved);
        }
    }
    Refresh();
}

void Zyl4x4Matrix::SetIdentity() {
    // The diagonal sits at indices 0, 5, 10 and 15. Both cached values are known to be 1 here, so
    // no Refresh is needed.
    for (int i = 0; i < 16; ++i) _m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    _determinant = 1.0;
    _scale = 1.0;
}

void Zyl4x4Matrix::SetCoefficients(const float coefficients[16]) {
    std::memcpy(_m, coefficients, sizeof _m);
    Refresh();
}

float Zyl4x4Matrix::GetCoefficient(int row, int column) const {
    // An index out of range reads as 0 instead of touching memory outside the array.
    if (row < 0 || row > 3 || column < 0 || column > 3) return 0.0f;
    return _m[row * 4 + column];
}

Zyl4x4Matrix Zyl4x4Matrix::operator*(const Zyl4x4Matrix &other) const {
    // The result is collected in a local array, so either operand may be the matrix that is
    // assigned to, as in M = X * M. The constructor then computes the cached values of the
    // product.
    float product[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(_m[row * 4 + k]) * other._m[k * 4 + col];
            product[row * 4 + col] = static_cast<float>(sum);
        }
    return Zyl4x4Matrix(product);
}

// The comparison is exact, without tolerance: 0 equals -0, and a NaN makes a matrix differ even
// from itself. IsIdentity inherits this, so a product that is the identity only up to rounding is
// not recognised.
bool Zyl4x4Matrix::operator==(const Zyl4x4Matrix &other) const {
    for (int i = 0; i < 16; ++i)
        if (_m[i] != other._m[i]) return false;
    return true;
}

int Zyl4x4Matrix::IsIdentity() const { return *this == Zyl4x4Matrix(); }

void Zyl4x4Matrix::GetComponents(ZylMathVectorf &xAxis, ZylMathVectorf &yAxis,
                                 ZylMathVectorf &zAxis, ZylMathPointf &origin) const {
    xAxis.SetCoord(_m[0], _m[1], _m[2]);
    yAxis.SetCoord(_m[4], _m[5], _m[6]);
    zAxis.SetCoord(_m[8], _m[9], _m[10]);
    origin.SetCoord(_m[12], _m[13], _m[14]);
}

void Zyl4x4Matrix::GetComponents(ZylMathVectorf &xAxis, ZylMathVectorf &yAxis,
                                 ZylMathVectorf &zAxis, ZylMathVectorf &translation) const {
    ZylMathPointf origin;
    GetComponents(xAxis, yAxis, zAxis, origin);
    translation = ZylMathVectorf(origin);
}

void Zyl4x4Matrix::SetComponents(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                                 const ZylMathVectorf &zAxis, const ZylMathPointf &origin) {
    const float m[16] = {xAxis.x, xAxis.y, xAxis.z, 0.0f, yAxis.x,  yAxis.y,  yAxis.z,  0.0f,
                         zAxis.x, zAxis.y, zAxis.z, 0.0f, origin.x, origin.y, origin.z, 1.0f};
    SetCoefficients(m);
}

void Zyl4x4Matrix::SetComponents(const ZylMathVectorf &xAxis, const ZylMathVectorf &yAxis,
                                 const ZylMathVectorf &zAxis, const ZylMathVectorf &translation) {
    SetComponents(xAxis, yAxis, zAxis, ZylMathPointf(translation));
}

void Zyl4x4Matrix::multiply(float p[3]) const {
    // All three inputs are read first, because the loop overwrites p while later columns still
    // need the old values.
    const double x = p[0], y = p[1], z = p[2];
    for (int col = 0; col < 3; ++col)
        p[col] = static_cast<float>(x * _m[col] + y * _m[4 + col] + z * _m[8 + col] + _m[12 + col]);
}

void Zyl4x4Matrix::multiply(ZylMathPointf &point) const {
    float p[3] = {point.x, point.y, point.z};
    multiply(p);
    point.SetCoord(p[0], p[1], p[2]);
}

namespace {

double Determinant3(double a, double b, double c, double d, double e, double f, double g, double h,
                    double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

}  // namespace

void Zyl4x4Matrix::Refresh() {
    // Laplace expansion along the last column.
    const float *m = _m;
    // Determinant of the first three columns with one row left out; skipping row 3 leaves the axis
    // part.
    auto minor = [m](int skipRow) {
        double r[9];
        int n = 0;
        for (int row = 0; row < 4; ++row) {
            if (row == skipRow) continue;
            for (int col = 0; col < 3; ++col) r[n++] = m[row * 4 + col];
        }
        return Determinant3(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
    };
    double det = 0.0;
    for (int row = 0; row < 4; ++row) {
        const double entry = m[row * 4 + 3];
        // In an affine matrix only row 3 has a nonzero last entry, so a single minor is computed
        // and the determinant equals that of the axis part.
        if (entry == 0.0) continue;
        const double sign = ((row + 3) % 2 == 0) ? 1.0 : -1.0;
        det += sign * entry * minor(row);
    }
    _determinant = det;
    // Axis scales of 2, 4 and 1 give cbrt(8) = 2. The absolute value hides a mirroring, which
    // shows only in the sign of the determinant.
    _scale = std::cbrt(std::fabs(minor(3)));
}

// Works on the axis part and the translation only. The result is built in a local array and stored
// last, so `inverse` may be this same matrix.
int Zyl4x4Matrix::GetInverse(Zyl4x4Matrix &inverse) const {
    const double a = _m[0], b = _m[1], c = _m[2];
    const double d = _m[4], e = _m[5], f = _m[6];
    const double g = _m[8], h = _m[9], i = _m[10];
    const double det = Determinant3(a, b, c, d, e, f, g, h, i);
    if (det == 0.0 || !std::isfinite(det)) return 0;
    // Adjugate over determinant.
    const double r[9] = {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                         (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                         (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
    float m[16];
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) m[row * 4 + col] = static_cast<float>(r[row * 3 + col]);
        m[row * 4 + 3] = 0.0f;
    }
    // Translation: -t * R^-1.
    for (int col = 0; col < 3; ++col) {
        // Undoing p * R + t means (p - t) * R^-1, hence the negated product. A uniform scale of 2
        // with translation 10 along X inverts to scale 0.5 and translation -5.
        const double moved = _m[12] * r[col] + _m[13] * r[3 + col] + _m[14] * r[6 + col];
        m[12 + col] = static_cast<float>(-moved);
    }
    m[15] = 1.0f;
    // A tiny but nonzero determinant can still push values beyond the float range, so the rounded
    // results are checked before `inverse` is written.
    for (float value : m)
        if (!std::isfinite(value)) return 0;
    inverse.SetCoefficients(m);
    return 1;
}
