// Extrusion: the cross-section (a curve in the x-z plane) swept along the
// spine. At each spine point the cross-section is scaled (x by the first,
// z by the second value), turned by the orientation, and placed in the
// spine-aligned frame: Y along the spine (next point minus previous), Z
// perpendicular to the two spine segments meeting there (flipped to agree
// with the previous Z), X = Y x Z. A closed spine (first point = last) takes
// the same frame at both ends; a straight spine turns the default frame so
// that Y follows it. Side faces join consecutive cross-sections; the caps
// close the first and last cross-section.

#include "Vrml97Appearance.h"
#include "Vrml97FacetShape.h"
#include "Vrml97Fields.h"
#include "Vrml97Geometry.h"

#include <cmath>
#include <vector>

namespace {

using namespace Vrml97Fields;

struct Vec {
    double x = 0, y = 0, z = 0;
};

Vec Sub(const Vec &a, const Vec &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(const Vec &a, const Vec &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const Vec &a, const Vec &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vec &a) { return std::sqrt(Dot(a, a)); }
bool Unit(Vec &a) {
    const double length = Length(a);
    if (!(length > 1e-12) || !std::isfinite(length)) return false;
    a = {a.x / length, a.y / length, a.z / length};
    return true;
}
bool Same(const Vec &a, const Vec &b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// v turned by `angle` about the unit `axis` (right-handed).
Vec Rotate(const Vec &v, const Vec &axis, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const Vec k = Cross(axis, v);
    const double d = Dot(axis, v) * (1 - c);
    return {v.x * c + k.x * s + axis.x * d, v.y * c + k.y * s + axis.y * d,
            v.z * c + k.z * s + axis.z * d};
}

// The entry i of a list of `width` floats a value, the last one past its end,
// `fallback` when it is empty.
const float *Entry(const Vrml97Floats &list, size_t width, size_t i, const float *fallback) {
    const size_t count = list.size() / width;
    if (count == 0) return fallback;
    return list.data() + width * (i < count ? i : count - 1);
}

struct Frame {
    Vec x, y, z;
};

// The spine-aligned frames, one per spine point.
std::vector<Frame> Frames(const std::vector<Vec> &spine) {
    const size_t n = spine.size();
    const bool closed = n > 2 && Same(spine.front(), spine.back());
    std::vector<Vec> ys(n), zs(n);
    std::vector<bool> yOk(n), zOk(n);
    for (size_t i = 0; i < n; ++i) {
        Vec y, z;
        if (i == 0 || i == n - 1) {
            if (closed) {
                y = Sub(spine[1], spine[n - 2]);
                z = Cross(Sub(spine[1], spine[0]), Sub(spine[n - 2], spine[0]));
            } else if (i == 0) {
                y = Sub(spine[1], spine[0]);
            } else {
                y = Sub(spine[n - 1], spine[n - 2]);
            }
        } else {
            y = Sub(spine[i + 1], spine[i - 1]);
            z = Cross(Sub(spine[i + 1], spine[i]), Sub(spine[i - 1], spine[i]));
        }
        yOk[i] = Unit(y);
        zOk[i] = Unit(z);
        ys[i] = y;
        zs[i] = z;
    }
    // Open ends take the Z of their neighbour.
    if (!closed && n > 2) {
        zs[0] = zs[1], zOk[0] = zOk[1];
        zs[n - 1] = zs[n - 2], zOk[n - 1] = zOk[n - 2];
    }
    // Gaps (coincident or collinear points) take the nearest value before,
    // else after.
    auto fill = [n](std::vector<Vec> &values, std::vector<bool> &ok) {
        size_t first = 0;
        while (first < n && !ok[first]) ++first;
        if (first == n) return false;
        for (size_t i = 0; i < first; ++i) values[i] = values[first];
        for (size_t i = first + 1; i < n; ++i)
            if (!ok[i]) values[i] = values[i - 1];
        return true;
    };
    if (!fill(ys, yOk)) ys.assign(n, Vec{0, 1, 0});
    if (!fill(zs, zOk)) {
        // A straight spine: the frame that turns (0, 1, 0) onto its direction.
        const Vec up{0, 1, 0};
        Vec axis = Cross(up, ys[0]);
        const double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, Dot(up, ys[0]))));
        Vec z{0, 0, 1};
        if (Unit(axis))
            z = Rotate(z, axis, angle);
        else if (Dot(up, ys[0]) < 0)
            z = Vec{0, 0, -1};
        zs.assign(n, z);
    } else {
        for (size_t i = 1; i < n; ++i)
            if (Dot(zs[i], zs[i - 1]) < 0) zs[i] = Vec{-zs[i].x, -zs[i].y, -zs[i].z};
    }
    std::vector<Frame> frames(n);
    for (size_t i = 0; i < n; ++i) frames[i] = {Cross(ys[i], zs[i]), ys[i], zs[i]};
    return frames;
}

}  // namespace

void Vrml97ConvertExtrusion(const Vrml97Node &extrusion, const Vrml97Look &look,
                            QvTraversalState &state) {
    const Vrml97Floats &spineValues = FloatList(extrusion, "spine");
    const Vrml97Floats &section = FloatList(extrusion, "crossSection");
    const size_t n = spineValues.size() / 3, m = section.size() / 2;
    if (n < 2 || m < 2) return;
    std::vector<Vec> spine(n);
    for (size_t i = 0; i < n; ++i)
        spine[i] = {spineValues[3 * i], spineValues[3 * i + 1], spineValues[3 * i + 2]};
    // A closed cross-section's last point is its first.
    const bool closedSection =
        m > 2 && section[0] == section[2 * (m - 1)] && section[1] == section[2 * (m - 1) + 1];
    const size_t ring = closedSection ? m - 1 : m;
    if (n * ring > 0x7fffffffUL / 4) {
        Vrml97Warn(extrusion, "the extrusion has too many points (left out)");
        return;
    }
    const std::vector<Frame> frames = Frames(spine);
    const Vrml97Floats &scales = FloatList(extrusion, "scale");
    const Vrml97Floats &orientations = FloatList(extrusion, "orientation");
    static const float unitScale[2] = {1, 1};
    static const float noTurn[4] = {0, 0, 1, 0};

    Vrml97Floats points;
    points.reserve(n * ring * 3);
    for (size_t i = 0; i < n; ++i) {
        const float *scale = Entry(scales, 2, i, unitScale);
        const float *turn = Entry(orientations, 4, i, noTurn);
        Vec axis{turn[0], turn[1], turn[2]};
        const bool turned = Unit(axis) && turn[3] != 0.0f;
        for (size_t j = 0; j < ring; ++j) {
            Vec local{section[2 * j] * scale[0], 0.0, section[2 * j + 1] * scale[1]};
            if (turned) local = Rotate(local, axis, turn[3]);
            const Frame &f = frames[i];
            points.push_back(static_cast<float>(spine[i].x + local.x * f.x.x + local.y * f.y.x +
                                                local.z * f.z.x));
            points.push_back(static_cast<float>(spine[i].y + local.x * f.x.y + local.y * f.y.y +
                                                local.z * f.z.y));
            points.push_back(static_cast<float>(spine[i].z + local.x * f.x.z + local.y * f.y.z +
                                                local.z * f.z.z));
        }
    }
    Vrml97FacetShape shape(state, Bool(extrusion, "ccw", true),
                           Float(extrusion, "creaseAngle", 0.0f), Bool(extrusion, "solid", true),
                           Bool(extrusion, "convex", true));
    if (!shape.SetPoints(points)) return;
    const ZylRGBA colour = look.Surface(nullptr);
    auto at = [ring](size_t i, size_t j) { return static_cast<int>(i * ring + j % ring); };
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = 0; j + 1 < m; ++j) {
            const int corners[4] = {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)};
            shape.AddPolygon(colour, 4, corners, nullptr);
        }
    if (ring >= 3) {
        std::vector<int> cap(ring);
        // The first cross-section faces back along the spine, the last forward.
        if (Bool(extrusion, "beginCap", true)) {
            for (size_t j = 0; j < ring; ++j) cap[j] = at(0, ring - 1 - j);
            shape.AddPolygon(colour, static_cast<int>(ring), cap.data(), nullptr);
        }
        if (Bool(extrusion, "endCap", true)) {
            for (size_t j = 0; j < ring; ++j) cap[j] = at(n - 1, j);
            shape.AddPolygon(colour, static_cast<int>(ring), cap.data(), nullptr);
        }
    }
    shape.Finish(look);
}
