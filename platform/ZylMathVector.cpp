/*
 * Computes vector length in double, so that squaring extreme floats neither overflows nor
 * vanishes.
 */
#include "ZylMathVector.h"

#include <cmath>

double ZylMathVectorf::Norm() const {
    const double dx = x, dy = y, dz = z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double ZylMathVectorf::Normalize() {
    const double length = Norm();
    // (3, 0, 4) becomes (0.6, 0, 0.8) and returns 5.
    if (length > 0.0) {
        x = static_cast<float>(x / length);
        y = static_cast<float>(y / length);
        z = static_cast<float>(z / length);
    }
    return length;
}
