/*
 * Works out which pixels a rep tree should cover, draws the tree, and gives the two results as
 * masks to compare. Placement serves both sides: it moves the expected points in double precision
 * and supplies the platform matrix. OracleView frames the expected shapes, CoverageMask projects
 * and fills them, DrawnMask reads the picture, and IntersectionOverUnion scores the match. The
 * shapes have to be complete before the OracleView is built, because its constructor fixes centre
 * and scale. Rendering goes through GatherScene and a single renderer shared by all calls.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include "Zyl3DFaceGP.h"
#include "ZylRenderSceneBuilder.h"
#include "ZylVertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

const double kPi = 3.14159265358979323846;

double Dot(const Point &a, const Point &b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Right-handed: X cross Y gives Z. The order of the arguments decides the sign, and with it which
// way is right in OracleView.
Point Cross(const Point &a, const Point &b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// The vector must not be zero, or the division gives NaN.
Point Unit(const Point &a) {
    const double n = std::sqrt(Dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}

using Point2 = std::array<double, 2>;
// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a with y up, zero when all three are in line. For (0,0), (1,0), (0,1) it is 1.
double Turn(const Point2 &o, const Point2 &a, const Point2 &b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Andrew's monotone chain: the convex hull, counter-clockwise.
std::vector<Point2> Hull(std::vector<Point2> points) {
    // Orders by x, then y; both sweeps depend on it. At least one point is needed.
    std::sort(points.begin(), points.end());
    std::vector<Point2> hull(2 * points.size());
    size_t k = 0;
    // Lower chain. A turn of zero also drops the last point, so repeated points and points within
    // a side vanish: of (0,0), (1,0), (2,0) the middle one goes.
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain runs back from the second last point. The bound t keeps it from removing
    // points of the finished lower chain.
    for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so that repeat is cut: the unit square
    // gives five entries and keeps four.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Inside or on the border of a polygon given either way round.
bool InsideConvex(const std::vector<Point2> &polygon, const Point2 &p) {
    // Walking round a convex polygon, an inner point stays on one side of every edge. An outer
    // point sees both signs, and a zero turn sets neither flag, which is why the border counts as
    // inside.
    bool negative = false, positive = false;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const double t = Turn(polygon[i], polygon[(i + 1) % polygon.size()], p);
        negative |= t < 0;
        positive |= t > 0;
    }
    return !(negative && positive);
}

// Fills the pixels whose centre lies in the polygon.
void Fill(const std::vector<Point2> &polygon, int width, int height, Mask &mask) {
    // A hull of one or two points has no area to fill.
    if (polygon.size() < 3) return;
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const Point2 &p : polygon) {
        x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
        y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
    }
    // Only pixels around the polygon are tested, clamped to the picture so that the mask index
    // stays in range when a shape sticks out. An extent of 2.3 to 5.6 tests columns 2 to 6.
    const int xa = std::max(0, int(std::floor(x0))), xb = std::min(width - 1, int(std::ceil(x1)));
    const int ya = std::max(0, int(std::floor(y0))), yb = std::min(height - 1, int(std::ceil(y1)));
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x)
            if (InsideConvex(polygon, {x + 0.5, y + 0.5}))
                mask[size_t(y) * size_t(width) + size_t(x)] = true;
}

}  // namespace

// Multiplies the point as a row vector with a fourth coordinate of 1, so the offset sits in m[12]
// to m[14]. The last column is not read: only affine placements are supported.
Point Placement::Apply(const Point &p) const {
    Point out;
    for (int c = 0; c < 3; ++c)
        out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
    return out;
}

// With row vectors the placement applied first is the left factor. Scale by 2, then a shift of 1
// along X, takes x = 1 to 3; the other order would give 4.
Placement Placement::Then(const Placement &outer) const {
    Placement out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[4 * r + k] * outer.m[4 * k + c];
            out.m[4 * r + c] = sum;
        }
    return out;
}

// Element order is kept and only the precision drops, so drawn positions may differ from the
// expected ones by float rounding.
Zyl4x4Matrix Placement::ToPlatform() const {
    float f[16];
    for (int i = 0; i < 16; ++i) f[i] = float(m[i]);
    return Zyl4x4Matrix(f);
}

Placement Placement::Translation(double x, double y, double z) {
    Placement p;
    p.m[12] = x, p.m[13] = y, p.m[14] = z;
    return p;
}

Placement Placement::Scale(double x, double y, double z) {
    Placement p;
    p.m[0] = x, p.m[5] = y, p.m[10] = z;
    return p;
}

Placement Placement::Rotation(int axis, double a) {
    Placement p;
    // The cyclic choice keeps the turn counter-clockwise for each axis. For Z, i is X and j is Y,
    // so a quarter turn takes (1,0,0) to (0,1,0); for Y, Z turns towards X.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    // Row i (image of axis i) turns towards axis j.
    p.m[4 * i + i] = std::cos(a), p.m[4 * i + j] = std::sin(a);
    p.m[4 * j + i] = -std::sin(a), p.m[4 * j + j] = std::cos(a);
    return p;
}

// Every three entries of `corners` are indices into `local` and must be within it; one or two left
// over at the end are ignored.
void ExpectedShapes::AddTriangles(const std::vector<Point> &local, const std::vector<int> &corners,
                                  const Placement &placement) {
    for (size_t t = 0; t + 2 < corners.size(); t += 3)
        triangles.push_back({placement.Apply(local[size_t(corners[t])]),
                             placement.Apply(local[size_t(corners[t + 1])]),
                             placement.Apply(local[size_t(corners[t + 2])])});
}

// Stores points without faces. That is enough for a convex solid, whose outline in any parallel
// view is the hull of its projected points.
void ExpectedShapes::AddSolid(const std::vector<Point> &local, const Placement &placement) {
    std::vector<Point> placed;
    for (const Point &p : local) placed.push_back(placement.Apply(p));
    solids.push_back(placed);
}

std::vector<Point> SpherePoints(const Point &c, double r) {
    std::vector<Point> points;
    // Steps of one degree, with the poles on the Y axis. The flat pieces between samples miss the
    // true circle by about 0.00004 of the radius, far below a pixel at test sizes. Each pole is
    // repeated 360 times, which Hull removes.
    const int n = 180;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            const double polar = kPi * i / n, azimuth = kPi * j / n;
            points.push_back({c[0] + r * std::sin(polar) * std::cos(azimuth),
                              c[1] + r * std::cos(polar),
                              c[2] + r * std::sin(polar) * std::sin(azimuth)});
        }
    return points;
}

// The two end circles suffice, as the hull of their projections includes the side. A radius of 0
// gives a cone's tip; bottom and top must differ, since they define the axis.
std::vector<Point> FrustumPoints(const Point &bottom, const Point &top, double rb, double rt) {
    const Point axis = Unit({top[0] - bottom[0], top[1] - bottom[1], top[2] - bottom[2]});
    // The helper must not be parallel to the axis, or the cross product vanishes and Unit divides
    // by zero. An axis close to X therefore takes Y instead.
    const Point helper = std::fabs(axis[0]) < 0.9 ? Point{1, 0, 0} : Point{0, 1, 0};
    const Point u = Unit(Cross(helper, axis)), v = Cross(axis, u);
    std::vector<Point> points;
    const int n = 720;
    for (int j = 0; j < n; ++j) {
        const double a = 2 * kPi * j / n, c = std::cos(a), s = std::sin(a);
        points.push_back({bottom[0] + rb * (c * u[0] + s * v[0]),
                          bottom[1] + rb * (c * u[1] + s * v[1]),
                          bottom[2] + rb * (c * u[2] + s * v[2])});
        points.push_back({top[0] + rt * (c * u[0] + s * v[0]), top[1] + rt * (c * u[1] + s * v[1]),
                          top[2] + rt * (c * u[2] + s * v[2])});
    }
    return points;
}

OracleView::OracleView(const std::string &view, const ExpectedShapes &shapes, int width, int height)
    : _width(width), _height(height) {
    // Each view has the direction looked along and a rough up. Front looks along -Z, which puts +X
    // on the right; top looks down with -Z upwards.
    static const std::map<std::string, std::pair<Point, Point>> directions = {
        {"front", {{0, 0, -1}, {0, 1, 0}}}, {"back", {{0, 0, 1}, {0, 1, 0}}},
        {"left", {{1, 0, 0}, {0, 1, 0}}},   {"right", {{-1, 0, 0}, {0, 1, 0}}},
        {"top", {{0, -1, 0}, {0, 0, -1}}},  {"bottom", {{0, 1, 0}, {0, 0, 1}}},
        {"iso", {{-1, -1, -1}, {0, 1, 0}}}};
    // An unknown view name throws std::out_of_range.
    const auto &[direction, up] = directions.at(view);
    const Point forward = Unit(direction);
    // Needs Unit because the given up need not be perpendicular to the direction: for iso the
    // product has length 0.82. The true up is then rebuilt from two perpendicular unit vectors and
    // needs no scaling.
    _right = Unit(Cross(forward, up));
    _up = Cross(_right, forward);

    Point low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
    auto grow = [&](const Point &p) {
        for (int i = 0; i < 3; ++i)
            low[i] = std::min(low[i], p[i]), high[i] = std::max(high[i], p[i]);
    };
    for (const auto &t : shapes.triangles)
        for (const Point &p : t) grow(p);
    for (const auto &s : shapes.solids)
        for (const Point &p : s) grow(p);
    // Hidden points widen the box and so shift and shrink the view, although CoverageMask never
    // fills them.
    for (const Point &p : shapes.framingOnly) grow(p);
    for (int i = 0; i < 3; ++i) _centre[i] = (low[i] + high[i]) / 2;
    double across = 0, upward = 0;
    // The three bits of k choose low or high for x, y and z: k = 5 is high x, low y, high z.
    for (int k = 0; k < 8; ++k) {
        const Point corner{k & 1 ? high[0] : low[0], k & 2 ? high[1] : low[1],
                           k & 4 ? high[2] : low[2]};
        const Point d{corner[0] - _centre[0], corner[1] - _centre[1], corner[2] - _centre[2]};
        // The corners lie symmetrically about the centre, so twice the largest offset is the full
        // extent on that axis.
        across = std::max(across, 2 * std::fabs(Dot(d, _right)));
        upward = std::max(upward, 2 * std::fabs(Dot(d, _up)));
    }
    // The smaller scale fits both directions. A 2 x 2 front in 64 x 48 gives 28.8 and 21.6, so
    // height decides. If one extent is 0, its quotient is infinite and the other side decides.
    _scale = std::min(0.9 * width / across, 0.9 * height / upward);
}

std::array<double, 2> OracleView::Project(const Point &p) const {
    const Point d{p[0] - _centre[0], p[1] - _centre[1], p[2] - _centre[2]};
    // The box centre lands in the middle of the picture; the height is subtracted because rows
    // count downwards.
    return {_width / 2.0 + Dot(d, _right) * _scale, _height / 2.0 - Dot(d, _up) * _scale};
}

Mask CoverageMask(const ExpectedShapes &shapes, const OracleView &view, int width, int height) {
    Mask mask(size_t(width) * size_t(height), false);
    for (const auto &t : shapes.triangles)
        Fill({view.Project(t[0]), view.Project(t[1]), view.Project(t[2])}, width, height, mask);
    for (const auto &solid : shapes.solids) {
        std::vector<Point2> projected;
        for (const Point &p : solid) projected.push_back(view.Project(p));
        // The hull is taken after projection, since the cloud has no outline of its own and Fill
        // needs a convex polygon.
        Fill(Hull(projected), width, height, mask);
    }
    return mask;
}

// One differing channel is enough. A shape drawn in exactly the background colour would count as
// not drawn, so scenes need other colours.
Mask DrawnMask(const ZylRenderImage &image, const unsigned char background[3]) {
    Mask mask(size_t(image.width) * size_t(image.height), false);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char *p = image.Pixel(x, y);
            mask[size_t(y) * size_t(image.width) + size_t(x)] =
                p[0] != background[0] || p[1] != background[1] || p[2] != background[2];
        }
    return mask;
}

double IntersectionOverUnion(const Mask &a, const Mask &b) {
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    // Two empty masks agree fully and score 1 instead of dividing by zero. With 90 shared pixels
    // out of 100 covered by either, the score is 0.9.
    return either ? double(both) / double(either) : 1.0;
}

ZylRenderScene GatherScene(const ZylRep *root) {
    ZylRenderScene scene;
    // EXPECT does not stop the test, so the scene is returned even when the walk did not finish.
    EXPECT_EQ(ZylRenderSceneBuilder::Outcome::Gathered,
              ZylRenderSceneBuilder::Gather(root, kZylRenderDefaultDrawn, scene));
    return scene;
}

ZylRenderImage RenderTree(const ZylRep *root, ZylRenderView view, int width, int height, bool edges,
                          const unsigned char *background) {
    ZylRenderSettings settings;
    settings.width = width;
    settings.height = height;
    settings.edges = edges;
    // A null background leaves the default colour of the settings in place.
    if (background) std::copy(background, background + 3, settings.background);
    return RenderTree(root, view, settings);
}

ZylRenderImage RenderTree(const ZylRep *root, ZylRenderView view, const ZylRenderSettings &settings,
                          ZylRenderUp up) {
    // Created on the first call and kept until the program ends, so later pictures reuse the same
    // renderer.
    static ZylOffscreenRenderer renderer;
    const ZylRenderScene scene = GatherScene(root);
    ZylRenderImage image;
    std::string error;
    // The camera is framed for the same width and height that the settings pass on; differing
    // sizes would put the shapes off the expected pixels. A failure is recorded and the image is
    // returned as it stands.
    if (!renderer.Render(
            scene,
            ZylRenderCamera::Framed(view, scene.GetBox(), settings.width, settings.height, up),
            settings, image, error))
        ADD_FAILURE() << error;
    return image;
}

ZylSurfacicRep *SharedFaceRep(const std::vector<Point> &points, const std::vector<Point> &normals,
                              const std::vector<int> &triangles,
                              const ZylGraphicAttributeSet &attributes) {
    std::vector<float> v, n;
    for (const Point &p : points) v.insert(v.end(), {float(p[0]), float(p[1]), float(p[2])});
    for (const Point &p : normals) n.insert(n.end(), {float(p[0]), float(p[1]), float(p[2])});
    std::vector<int> offsets;
    // The face wants the position of a vertex's first float, not its number: vertex 2 starts at 6.
    for (int t : triangles) offsets.push_back(3 * t);
    auto *buffer = new ZylVertexBuffer(v.data(), int(points.size()), n.data(), int(normals.size()));
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->SetVertexBuffer(buffer);
    rep->AddFace(new Zyl3DFaceGP(buffer, offsets.data(), int(triangles.size() / 3), nullptr, 0,
                                 nullptr, nullptr, 0, nullptr),
                 attributes);
    return rep;
}

Zyl3DPlanarFaceGP *PlanarFan(const std::vector<Point> &corners, const Point &normal) {
    std::vector<float> v;
    std::vector<int> fan;
    for (const Point &p : corners) {
        // Taken before the corner is added, so it is the start of that corner's coordinates: 0, 3,
        // 6 and so on.
        fan.push_back(int(v.size()));
        v.insert(v.end(), {float(p[0]), float(p[1]), float(p[2])});
    }
    const float n[3] = {float(normal[0]), float(normal[1]), float(normal[2])};
    const int length = int(corners.size());
    // One fan with its length given by address. All its triangles share the first corner, so the
    // corners have to run in order round a convex face.
    return new Zyl3DPlanarFaceGP(v.data(), int(v.size()), n, nullptr, 0, nullptr, 0, nullptr,
                                 fan.data(), 1, &length, nullptr, 3, 21, nullptr, nullptr);
}

Zyl3DBagRep *BagWith(const Placement &placement) {
    Zyl3DBagRep *bag = Zyl3DBagRep::CreateRep();
    bag->SetMatrix(placement.ToPlatform());
    return bag;
}

// The six faces of the box [-w, w] x [-h, h] x [-d, d], each a planar fan.
ZylSurfacicRep *BoxRep(double w, double h, double d, std::vector<Point> &corners) {
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    // Each entry pairs an outward normal with four corners, counter-clockwise seen from outside,
    // so winding and normal agree. Changing the order of one face would break that.
    const std::vector<std::pair<Point, std::vector<Point>>> faces = {
        {{0, 0, 1}, {{w, h, d}, {-w, h, d}, {-w, -h, d}, {w, -h, d}}},
        {{0, 0, -1}, {{w, h, -d}, {w, -h, -d}, {-w, -h, -d}, {-w, h, -d}}},
        {{-1, 0, 0}, {{-w, h, d}, {-w, h, -d}, {-w, -h, -d}, {-w, -h, d}}},
        {{1, 0, 0}, {{w, h, d}, {w, -h, d}, {w, -h, -d}, {w, h, -d}}},
        {{0, 1, 0}, {{w, h, d}, {w, h, -d}, {-w, h, -d}, {-w, h, d}}},
        {{0, -1, 0}, {{w, -h, d}, {-w, -h, d}, {-w, -h, -d}, {w, -h, -d}}}};
    const unsigned colours[6][3] = {{200, 0, 0},   {0, 160, 0},   {0, 0, 200},
                                    {200, 200, 0}, {0, 160, 160}, {160, 0, 160}};
    for (size_t f = 0; f < faces.size(); ++f) {
        rep->AddFace(PlanarFan(faces[f].second, faces[f].first),
                     ExplicitColor(colours[f][0], colours[f][1], colours[f][2]));
        // Appends without clearing: one box adds 24 corners, four for each face in the order
        // drawn, which is the grouping AddBoxShapes reads.
        corners.insert(corners.end(), faces[f].second.begin(), faces[f].second.end());
    }
    return rep;
}

void AddBoxShapes(ExpectedShapes &shapes, const std::vector<Point> &corners,
                  const Placement &placement) {
    for (size_t f = 0; f + 3 < corners.size(); f += 4) {
        const std::vector<Point> face(corners.begin() + long(f), corners.begin() + long(f) + 4);
        // Splits the face along the diagonal from corner 0 to corner 2, the way a fan from corner
        // 0 does, so 24 corners give 12 triangles.
        shapes.AddTriangles(face, {0, 1, 2, 0, 2, 3}, placement);
    }
}
