/*
 * Computes the eye, the view axes and the visible extent, and turns them into the two matrices GL
 * needs. A camera comes either from Framed, which fits a box into the picture, or from Placed,
 * which takes a given position and field. Both set the eye and call Orient before FitDepth,
 * because depth is measured from the eye along the forward axis. ModelView and Projection only
 * read the result.
 */
#include "ZylRenderCamera.h"

#include <algorithm>
#include <cmath>

#include "ZylVector3.h"

namespace {

double Dot(const double a[3], const double b[3]) {
    return ZylDot(ZylVector3::From(a), ZylVector3::From(b));
}

struct ViewEntry {
    const char *name;
    ZylRenderView view;
    double direction[3], up[3];
};

// Directions run from the eye into the scene, for Y up: "left" looks along +x, so the eye is on
// the -x side.
const ViewEntry kViews[] = {
    {"iso", ZylRenderView::Iso, {-1, -1, -1}, {0, 1, 0}},
    {"front", ZylRenderView::Front, {0, 0, -1}, {0, 1, 0}},
    {"back", ZylRenderView::Back, {0, 0, 1}, {0, 1, 0}},
    {"left", ZylRenderView::Left, {1, 0, 0}, {0, 1, 0}},
    {"right", ZylRenderView::Right, {-1, 0, 0}, {0, 1, 0}},
    {"top", ZylRenderView::Top, {0, -1, 0}, {0, 0, -1}},
    {"bottom", ZylRenderView::Bottom, {0, 1, 0}, {0, 0, 1}},
    {"file", ZylRenderView::File, {-1, -1, -1}, {0, 1, 0}},
};

}  // namespace

// The match is exact, case included; `view` stays unchanged for an unknown name.
bool ZylRenderCamera::ViewFromName(const std::string &name, ZylRenderView &view) {
    for (const ViewEntry &entry : kViews)
        if (name == entry.name) {
            view = entry.view;
            return true;
        }
    return false;
}

const char *ZylRenderCamera::ViewName(ZylRenderView view) {
    for (const ViewEntry &entry : kViews)
        if (entry.view == view) return entry.name;
    return "iso";
}

// A view without a table entry would leave both outputs unwritten, so each new view needs one.
void ZylRenderCamera::Directions(ZylRenderView view, double direction[3], double up[3],
                                 ZylRenderUp axis) {
    // Y up to Z up: (x, y, z) -> (x, -z, y), a proper rotation.
    auto place = [axis](const double in[3], double out[3]) {
        if (axis == ZylRenderUp::Y) {
            std::copy(in, in + 3, out);
            return;
        }
        out[0] = in[0];
        // Avoids a negative zero. The top view's direction (0,-1,0) becomes (0,0,-1) and its up
        // (0,0,-1) becomes (0,1,0).
        out[1] = in[2] == 0 ? 0 : -in[2];
        out[2] = in[1];
    };
    for (const ViewEntry &entry : kViews)
        if (entry.view == view) {
            place(entry.direction, direction);
            place(entry.up, up);
            return;
        }
}

// Builds three perpendicular unit axes; `up` is only a hint and need not be perpendicular to the
// direction. A direction without length returns false and leaves the axes alone.
bool ZylRenderCamera::Orient(const double direction[3], const double up[3]) {
    ZylVector3 f = ZylVector3::From(direction);
    if (!ZylNormalize(f)) return false;
    ZylVector3 r = ZylCross(f, ZylVector3::From(up));
    if (!ZylNormalize(r)) {
        // The hint is parallel to the direction: any other vector will do.
        const bool level = std::fabs(f.y) < 0.9;
        // The y axis serves unless the view runs nearly along it, then the z axis does, so this
        // cross product cannot vanish.
        r = ZylCross(f, ZylVector3(0, level ? 1.0 : 0.0, level ? 0.0 : 1.0));
        ZylNormalize(r);
    }
    f.CopyTo(_forward);
    r.CopyTo(_right);
    ZylCross(r, f).CopyTo(_up);
    return true;
}

void ZylRenderCamera::FitDepth(const ZylRenderBox &box) {
    double lowest = 0, highest = 0, size = 0;
    for (int i = 0; i < 8; ++i) {
        double corner[3];
        box.Corner(i, corner);
        const double offset[3] = {corner[0] - _eye[0], corner[1] - _eye[1], corner[2] - _eye[2]};
        const double depth = Dot(offset, _forward);
        if (i == 0 || depth < lowest) lowest = depth;
        if (i == 0 || depth > highest) highest = depth;
    }
    for (int i = 0; i < 3; ++i) size = std::max(size, box.Max()[i] - box.Min()[i]);
    // A box of size 10 with depths -5 to 5 gets a pad of 0.1. The second term keeps the pad from
    // drowning in rounding when the box is far away, and a box without size gets 1 more so that
    // near and far differ.
    const double pad =
        std::max(0.01 * size, 1e-6 * std::max(std::fabs(lowest), std::fabs(highest))) +
        (size > 0 ? 0.0 : 1.0);
    if (!_perspective) {
        _near = lowest - pad;
        _far = highest + pad;
        return;
    }
    _far = highest + pad;
    // The whole box is behind the eye; any positive far plane keeps the perspective matrix valid.
    if (_far <= 0) _far = 1;
    // Keep the depth buffer's resolution usable when the eye is inside the box.
    _near = std::max(lowest - pad, _far * 1e-4);
}

ZylRenderCamera ZylRenderCamera::Framed(ZylRenderView view, const ZylRenderBox &box, int width,
                                        int height, ZylRenderUp axis) {
    double direction[3], up[3];
    Directions(view, direction, up, axis);
    return Framed(direction, up, box, width, height);
}

ZylRenderCamera ZylRenderCamera::Framed(const double direction[3], const double up[3],
                                        const ZylRenderBox &box, int width, int height) {
    ZylRenderCamera camera;
    ZylRenderBox framed = box;
    // With nothing to show, a unit cube around the origin stands in.
    if (framed.IsEmpty()) {
        const double low[3] = {-0.5, -0.5, -0.5}, high[3] = {0.5, 0.5, 0.5};
        framed.Add(low);
        framed.Add(high);
    }
    camera.Orient(direction, up);
    for (int i = 0; i < 3; ++i) camera._eye[i] = 0.5 * (framed.Min()[i] + framed.Max()[i]);
    // The box's extent across the view: its corners projected on right and up.
    double across = 0, upward = 0;
    for (int i = 0; i < 8; ++i) {
        double corner[3];
        framed.Corner(i, corner);
        const double offset[3] = {corner[0] - camera._eye[0], corner[1] - camera._eye[1],
                                  corner[2] - camera._eye[2]};
        // The eye is at the box's centre, so the extent is twice the farthest corner's offset.
        across = std::max(across, 2 * std::fabs(Dot(offset, camera._right)));
        upward = std::max(upward, 2 * std::fabs(Dot(offset, camera._up)));
    }
    // Pixels per scene unit: the tighter of the two sides.
    const double usable = 1.0 - 2.0 * Margin;
    double scale = 0;
    // For 800 x 600 pixels and an extent of 4 by 1, the sides allow 200 and 600 pixels per unit
    // before the margin; the smaller is taken so that both fit.
    if (across > 0) scale = usable * width / across;
    if (upward > 0 && (scale == 0 || usable * height / upward < scale))
        scale = usable * height / upward;
    // Reached for a single point, which has no extent; the negated test also catches a scale that
    // is not a number.
    if (!(scale > 0) || !std::isfinite(scale)) scale = usable * std::min(width, height);
    camera._halfWidth = width / (2 * scale);
    camera._halfHeight = height / (2 * scale);
    camera.FitDepth(framed);
    return camera;
}

// `size` is the full angle in radians in perspective, else a length in scene units; either applies
// to the picture's shorter side. An empty box counts as a point at the origin for the depth range.
ZylRenderCamera ZylRenderCamera::Placed(bool perspective, const double position[3],
                                        const double direction[3], const double up[3], double size,
                                        const ZylRenderBox &box, int width, int height) {
    ZylRenderCamera camera;
    camera._perspective = perspective;
    std::copy(position, position + 3, camera._eye);
    if (!camera.Orient(direction, up)) {
        const double forward[3] = {0, 0, -1};
        camera.Orient(forward, up);
    }
    const double aspect = double(width) / height;
    if (perspective) {
        const double half = std::tan(0.5 * size);
        // For 600 x 800 the aspect is 0.75: the height gets half / 0.75 and the width exactly
        // half.
        camera._tanHalfHeight = width >= height ? half : half / aspect;
        camera._tanHalfWidth = camera._tanHalfHeight * aspect;
    } else {
        camera._halfHeight = width >= height ? 0.5 * size : 0.5 * size / aspect;
        camera._halfWidth = camera._halfHeight * aspect;
    }
    camera.FitDepth(box);
    return camera;
}

// Column by column, as GL expects. The axes are perpendicular unit vectors, so the transposed
// rotation is the inverse; forward is negated because GL looks along -z.
void ZylRenderCamera::ModelView(double m[16]) const {
    std::fill(m, m + 16, 0.0);
    for (int i = 0; i < 3; ++i) {
        m[4 * i] = _right[i];
        m[4 * i + 1] = _up[i];
        m[4 * i + 2] = -_forward[i];
    }
    m[12] = -Dot(_right, _eye);
    m[13] = -Dot(_up, _eye);
    m[14] = Dot(_forward, _eye);
    m[15] = 1;
}

void ZylRenderCamera::Projection(double m[16]) const {
    std::fill(m, m + 16, 0.0);
    const double n = _near, f = _far;
    if (_perspective) {
        m[0] = 1 / _tanHalfWidth;
        m[5] = 1 / _tanHalfHeight;
        m[10] = -(f + n) / (f - n);
        // Puts the distance from the eye into w, so that GL's division by w makes far things
        // smaller.
        m[11] = -1;
        m[14] = -2 * f * n / (f - n);
        return;
    }
    // Depth runs from `_near` to `_far` in front of the eye, which may be
    // behind it for a framed view (the eye sits at the box's centre).
    m[0] = 1 / _halfWidth;
    // Depth `_near` maps to -1 and `_far` to 1, so the two must differ; FitDepth's pad sees to
    // that.
    m[5] = 1 / _halfHeight;
    m[10] = -2 / (f - n);
    m[14] = -(f + n) / (f - n);
    m[15] = 1;
}
