#include "ZylRenderFileCamera.h"

#include <cmath>

namespace {

// Rodrigues' rotation of v about the unit axis k by a (counter-clockwise).
void Rotate(const double k[3], double a, const double v[3], double out[3]) {
    const double c = std::cos(a), s = std::sin(a);
    const double dot = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
    const double cross[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2],
                             k[0] * v[1] - k[1] * v[0]};
    for (int i = 0; i < 3; ++i) out[i] = v[i] * c + cross[i] * s + k[i] * dot * (1 - c);
}

// The linear part of a row-vector matrix applied to a direction.
void Turn(const float m[16], const double v[3], double out[3]) {
    for (int c = 0; c < 3; ++c) out[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c];
}

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

bool ZylRenderFileCamera::Place(const ZylRenderBox &box, int width, int height,
                                ZylRenderCamera &camera) const {
    const bool sized = perspective ? (size > 0 && size < 3.14159265f) : (size > 0);
    if (!std::isfinite(size) || !sized || !std::isfinite(angle)) return false;
    double k[3] = {axis[0], axis[1], axis[2]};
    const double length = Length(k);
    if (!std::isfinite(length)) return false;
    const double turn = length > 0 ? angle : 0.0;
    if (length > 0)
        for (double &c : k) c /= length;
    // The camera looks along -Z with +Y up in its own frame.
    const double ahead[3] = {0, 0, -1}, upward[3] = {0, 1, 0};
    double direction[3], up[3], turnedDirection[3], turnedUp[3], at[3];
    Rotate(k, turn, ahead, direction);
    Rotate(k, turn, upward, up);
    // From the camera's own coordinates to the scene's.
    const float *m = placement;
    Turn(m, direction, turnedDirection);
    Turn(m, up, turnedUp);
    const double p[3] = {position[0], position[1], position[2]};
    Turn(m, p, at);
    for (int i = 0; i < 3; ++i) at[i] += m[12 + i];
    if (!std::isfinite(Length(at)) || !(Length(turnedDirection) > 0) || !(Length(turnedUp) > 0))
        return false;
    // An orthographic height is a length and scales with the placement.
    const double extent = perspective ? size : size * Length(turnedUp);
    camera = ZylRenderCamera::Placed(perspective, at, turnedDirection, turnedUp, extent, box, width,
                                     height);
    return true;
}
