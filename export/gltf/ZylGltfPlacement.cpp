/*
 * Turns a platform matrix into the simplest node transform that reproduces it. ZylGltfPlace first
 * transposes the 3x3 part to the column-vector convention, then tries three cases in order:
 * identity, a matrix whose columns are orthogonal, and everything else. The last case goes through
 * Decompose, which finds the singular values from the eigenvectors of the transposed matrix times
 * itself, and Quaternion, which needs proper rotations; that is why Decompose moves any mirroring
 * into the scale.
 */
#include "ZylGltfPlacement.h"

#include <cmath>
#include <utility>

#include "Zyl4x4Matrix.h"
#include "ZylVector3.h"

namespace {

using Mat3 = std::array<ZylVector3, 3>;  // [row][column], column-vector convention

double Finite(float value) { return std::isfinite(value) ? value : 0.0; }

double Det(const Mat3 &a) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

ZylVector3 Column(const Mat3 &a, int j) { return {a[0][j], a[1][j], a[2][j]}; }

void SetColumn(Mat3 &a, int j, const ZylVector3 &v) {
    for (int i = 0; i < 3; ++i) a[i][j] = v[i];
}

// Eigenvectors (columns of v) and eigenvalues of a symmetric matrix, by
// cyclic Jacobi rotations.
void SymmetricEigen(Mat3 b, Mat3 &v, std::array<double, 3> &values) {
    v = Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int sweep = 0; sweep < 50; ++sweep) {
        const double off = b[0][1] * b[0][1] + b[0][2] * b[0][2] + b[1][2] * b[1][2];
        const double scale = b[0][0] * b[0][0] + b[1][1] * b[1][1] + b[2][2] * b[2][2];
        // The rotations stop once the off-diagonal part is negligible relative to the diagonal, so
        // the test does not depend on the size of the matrix; 50 sweeps is the upper bound.
        if (off <= 1e-30 * scale || off == 0.0) break;
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                if (b[p][q] == 0.0) continue;
                // The tangent t of the angle that zeroes b[p][q] is the smaller of two roots, so
                // the turn is at most 45 degrees. For b[p][p] = b[q][q] = 2 and b[p][q] = 1, theta
                // is 0, t is 1, and the diagonal becomes 1 and 3.
                const double theta = (b[q][q] - b[p][p]) / (2.0 * b[p][q]);
                const double t =
                    (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                for (int k = 0; k < 3; ++k) {  // b := b * J
                    const double bkp = b[k][p], bkq = b[k][q];
                    b[k][p] = c * bkp - s * bkq;
                    b[k][q] = s * bkp + c * bkq;
                }
                for (int k = 0; k < 3; ++k) {  // b := J^T * b
                    const double bpk = b[p][k], bqk = b[q][k];
                    b[p][k] = c * bpk - s * bqk;
                    b[q][k] = s * bpk + c * bqk;
                }
                // The same rotation is gathered in v, so column k of v stays the eigenvector that
                // belongs to values[k].
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
    }
    values = {b[0][0], b[1][1], b[2][2]};
}

// Quaternion (x, y, z, w) of a rotation matrix.
std::array<double, 4> Quaternion(const Mat3 &r) {
    std::array<double, 4> q;
    const double trace = r[0][0] + r[1][1] + r[2][2];
    // The branch is chosen by the largest term so that the divisor s stays well away from zero. A
    // half turn about X has the diagonal 1, -1, -1 and trace -1: the second branch gives s = 4 and
    // the quaternion (1, 0, 0, 0).
    if (trace > 0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25 * s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const double s = 2.0 * std::sqrt(1.0 + r[0][0] - r[1][1] - r[2][2]);
        q = {0.25 * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        const double s = 2.0 * std::sqrt(1.0 + r[1][1] - r[0][0] - r[2][2]);
        q = {(r[0][1] + r[1][0]) / s, 0.25 * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        const double s = 2.0 * std::sqrt(1.0 + r[2][2] - r[0][0] - r[1][1]);
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25 * s, (r[1][0] - r[0][1]) / s};
    }
    // Renormalizing removes the rounding error left in the rotation matrix, since glTF expects a
    // unit quaternion.
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (double &c : q) c /= length;
    return q;
}

// True when the columns are non-zero and mutually orthogonal: the matrix is
// then rotation * scale (possibly mirrored) as glTF requires of a node matrix.
bool IsRotationTimesScale(const Mat3 &a) {
    const auto c0 = Column(a, 0), c1 = Column(a, 1), c2 = Column(a, 2);
    const double n0 = ZylDot(c0, c0), n1 = ZylDot(c1, c1), n2 = ZylDot(c2, c2);
    // Columns of length 1e-12 or less count as zero. Written as a negated comparison, the test
    // also rejects a NaN.
    if (!(n0 > 1e-24 && n1 > 1e-24 && n2 > 1e-24)) return false;
    const double tolerance = 1e-6;
    auto orthogonal = [tolerance](double dot, double na, double nb) {
        // Compares the cosine of the angle between two columns with the tolerance, squared on both
        // sides to avoid roots, so the column lengths do not matter.
        return dot * dot <= tolerance * tolerance * na * nb;
    };
    return orthogonal(ZylDot(c0, c1), n0, n1) && orthogonal(ZylDot(c0, c2), n0, n2) &&
           orthogonal(ZylDot(c1, c2), n1, n2);
}

// a = u * diag(sigma) * v^T with u and v proper rotations; the sign of a
// mirroring goes into the last sigma.
void Decompose(const Mat3 &a, Mat3 &u, std::array<double, 3> &sigma, Mat3 &v) {
    // The product of the transposed matrix and the matrix is symmetric; its eigenvectors are the
    // columns of v and its eigenvalues the squares of sigma.
    Mat3 ata{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) ata[i][j] += a[k][i] * a[k][j];
    std::array<double, 3> values;
    SymmetricEigen(ata, v, values);
    // Largest first, so that missing directions of a singular matrix come last.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2 - i; ++j)
            if (values[j] < values[j + 1]) {
                // The columns of v move with their eigenvalues, otherwise sigma and v would no
                // longer match.
                std::swap(values[j], values[j + 1]);
                for (int k = 0; k < 3; ++k) std::swap(v[k][j], v[k][j + 1]);
            }
    // Rounding can make an eigenvalue that should be zero slightly negative, which would give a
    // NaN.
    for (int i = 0; i < 3; ++i) sigma[i] = std::sqrt(values[i] > 0 ? values[i] : 0.0);
    const double negligible = 1e-12 * (sigma[0] > 0 ? sigma[0] : 1.0);

    std::array<ZylVector3, 3> columns;
    int found = 0;
    for (int i = 0; i < 3; ++i) {
        if (sigma[i] <= negligible) {
            sigma[i] = 0.0;
            continue;
        }
        const auto vi = Column(v, i);
        // This is the matrix applied to column i of v. It has length sigma[i], so normalizing it
        // gives column i of u.
        ZylVector3 ui{ZylDot(a[0], vi), ZylDot(a[1], vi), ZylDot(a[2], vi)};
        if (!ZylNormalize(ui)) {
            sigma[i] = 0.0;
            continue;
        }
        columns[i] = ui;
        found = i + 1;
    }
    // Complete u to an orthonormal frame where a has no extent.
    if (found == 0) columns[0] = {1, 0, 0};
    // With one direction found, any perpendicular one will do for the second, because its sigma is
    // 0 and it adds nothing to the product.
    if (found <= 1) columns[1] = ZylPerpendicular(columns[0]);
    if (found <= 2) {
        columns[2] = ZylCross(columns[0], columns[1]);
        ZylNormalize(columns[2]);
    }
    for (int j = 0; j < 3; ++j) SetColumn(u, j, columns[j]);

    // Each column swap above reverses the handedness of v. Negating the third column of both v and
    // u makes v a proper rotation and leaves the product unchanged, as the two signs cancel.
    if (Det(v) < 0) {
        for (int k = 0; k < 3; ++k) {
            v[k][2] = -v[k][2];
            u[k][2] = -u[k][2];
        }
    }
    // A mirroring matrix leaves u improper here. Its third column and sigma[2] change sign
    // together, so the product is again the same, and the negative scale carries the mirroring.
    if (Det(u) < 0) {
        for (int k = 0; k < 3; ++k) u[k][2] = -u[k][2];
        sigma[2] = -sigma[2];
    }
}

}  // namespace

ZylGltfPlacement ZylGltfPlace(const Zyl4x4Matrix *matrix) {
    ZylGltfPlacement placement;
    if (matrix == nullptr) return placement;
    const float *m = matrix->GetCoefficients();

    // Platform row i (the image of axis i) is column i of the column-vector matrix.
    Mat3 a;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[j][i] = Finite(m[4 * i + j]);
    const std::array<double, 3> t{Finite(m[12]), Finite(m[13]), Finite(m[14])};

    // The comparison is exact: a matrix that differs from the identity by rounding alone still
    // gets a transform.
    bool identity = t[0] == 0 && t[1] == 0 && t[2] == 0;
    for (int i = 0; i < 3 && identity; ++i)
        for (int j = 0; j < 3 && identity; ++j) identity = a[i][j] == (i == j ? 1.0 : 0.0);
    if (identity) return placement;

    if (IsRotationTimesScale(a)) {
        placement.form = ZylGltfPlacement::Form::Matrix;
        for (int i = 0; i < 3; ++i) {
            // Undoes the transposition above, so the numbers end up in platform order, with
            // non-finite values already replaced.
            for (int j = 0; j < 3; ++j) placement.matrix[4 * i + j] = a[j][i];
            placement.matrix[4 * i + 3] = 0.0;
            placement.matrix[12 + i] = t[i];
        }
        placement.matrix[15] = 1.0;
        return placement;
    }

    // A shear such as x + y, y, z arrives here, because its first two columns are not orthogonal.
    // Its sigma is about 1.618, 1 and 0.618.
    Mat3 u, v;
    std::array<double, 3> sigma;
    Decompose(a, u, sigma, v);
    Mat3 vt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) vt[i][j] = v[j][i];
    placement.form = ZylGltfPlacement::Form::Decomposed;
    placement.translation = t;
    placement.rotation = Quaternion(u);
    placement.scale = sigma;
    // The inner node acts on the points first, so it takes the transpose of v; the outer one then
    // scales, turns by u and translates.
    placement.innerRotation = Quaternion(vt);
    return placement;
}
