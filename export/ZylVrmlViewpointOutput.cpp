// The camera of the writer: a PerspectiveCamera from the viewer's viewpoint.

#include <algorithm>
#include <cmath>

#include "Zyl3DViewpoint.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlTextBlock.h"

namespace {

struct AxisAngle {
    float x, y, z, angle;
};

inline float SignOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

// The rotation whose matrix has the columns R, U and -S, as an axis and an
// angle: it turns VRML's default camera (looking along -Z, +Y up) into the
// viewpoint. Single precision except the arc cosine and the sine.
AxisAngle CameraRotation(const ZylMathVectorf &s, const ZylMathVectorf &u,
                         const ZylMathVectorf &r) {
    const float t = (r.x + u.y - s.z - 1.0f) * 0.5f;
    // Rounding may push the cosine just outside [-1, 1].
    const float theta =
        static_cast<float>(std::acos(std::clamp(static_cast<double>(t), -1.0, 1.0)));
    const float sine = static_cast<float>(std::sin(static_cast<double>(theta)));
    if (sine * sine >= 0.00001f) {
        const float twice = 2.0f * sine;
        return {(s.y + u.z) / twice, (-s.x - r.z) / twice, (r.y - u.x) / twice, theta};
    }
    if (theta * theta < 0.5f) return {1.0f, 0.0f, 0.0f, 0.0f};

    // A half turn: the matrix is 2 a a^T - I, so the diagonal gives the axis
    // components' magnitudes and the symmetric off-diagonal sums 4 a_i a_j give
    // their signs relative to the largest component, which is kept positive.
    // Matrix entries: m[i][j] is row i, column j of (R U -S).
    const float m01 = u.x, m10 = r.y;   // sum = 4 ax ay
    const float m02 = -s.x, m20 = r.z;  // sum = 4 ax az
    const float m12 = -s.y, m21 = u.z;  // sum = 4 ay az
    float ax = std::sqrt(std::max(0.0f, (1.0f + r.x) * 0.5f));
    float ay = std::sqrt(std::max(0.0f, (1.0f + u.y) * 0.5f));
    float az = std::sqrt(std::max(0.0f, (1.0f - s.z) * 0.5f));
    if (ax >= ay && ax >= az) {
        ay *= SignOf(m01 + m10);
        az *= SignOf(m02 + m20);
    } else if (ay >= az) {
        ax *= SignOf(m01 + m10);
        az *= SignOf(m12 + m21);
    } else {
        ax *= SignOf(m02 + m20);
        ay *= SignOf(m12 + m21);
    }
    return {ax, ay, az, 3.1415f};
}

}  // namespace

void ZylVrmlOptions::InsertViewpoint(Zyl3DViewpoint *viewpoint) {
    if (file == nullptr || viewpoint == nullptr) return;
    const ZylMathPointf &eye = viewpoint->GetOrigin();
    const ZylMathVectorf &sight = viewpoint->GetSightDirection();
    const ZylMathVectorf &up = viewpoint->GetUpDirection();
    const ZylMathVectorf &right = viewpoint->GetRightDirection();
    const float focus = viewpoint->GetFocusDistance();
    const float angle = viewpoint->GetAngle();
    const AxisAngle rotation = CameraRotation(sight, up, right);

    // The camera precedes the unit transform, so it is always converted from
    // millimetres to metres here. A value that is not finite is written as 0.
    ZylVrmlTextBlock out(file);
    out.Literal("DEF PerspectiveCamera0 PerspectiveCamera\n{\n position      ");
    out.FiniteFixed(eye.x / 1000.0f);
    out.Char(' ');
    out.FiniteFixed(eye.y / 1000.0f);
    out.Char(' ');
    out.FiniteFixed(eye.z / 1000.0f);
    out.Literal("\n orientation   ");
    out.FiniteFixed(rotation.x);
    out.Char(' ');
    out.FiniteFixed(rotation.y);
    out.Char(' ');
    out.FiniteFixed(rotation.z);
    out.Char(' ');
    out.FiniteFixed(rotation.angle);
    out.Literal("\n focalDistance ");
    out.FiniteFixed(focus / 1000.0f);
    out.Literal(" \n heightAngle   ");
    out.FiniteFixed(static_cast<double>(angle * 2.0f) * 3.1415 / 180.0);
    out.Literal(" \n}\n");
}
