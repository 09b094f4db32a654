#include "ZylFacetList.h"

#include "Zyl3DFaceGP.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexBuffer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Fan offsets are 3 x vertex number in an int, and there are never more
// vertices than corners.
constexpr std::size_t MaxCorners = INT_MAX / 3;
// Faces meeting at one point are compared pair by pair up to this many; more
// are smoothed by clusters (at most this many per point), which keeps the
// work per corner bounded.
constexpr int ExactSmoothingLimit = 64;
// A point keeps up to this many distinct vertices searchable for sharing.
constexpr std::size_t ShareSearchLimit = 64;
// A point's first face normal is kept as 16-bit fractions; the test against
// it allows for their rounding (at most 2^-16 a component).
constexpr float FirstFaceScale = 32767.0f;
constexpr double FirstFaceMargin = 1e-4;

// Plain (not zeroed) so that arrays of it cost nothing to make.
struct Vec3 {
    double x, y, z;
};

inline Vec3 Sub(const float *a, const float *b) {
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}
inline double Dot(const Vec3 &a, const Vec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Dot(const float *a, const float *b) {
    return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}
inline Vec3 Cross(const Vec3 &a, const Vec3 &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline bool IsZero(const float *n) { return n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f; }

// Unit vector as floats; false (and 0 0 0) when it has no direction.
inline bool Normalised(const Vec3 &v, float out[3]) {
    const double squared = Dot(v, v);
    if (!(squared > 0) || !(squared < HUGE_VAL)) {
        out[0] = out[1] = out[2] = 0.0f;
        return false;
    }
    const double inverse = 1 / std::sqrt(squared);
    out[0] = static_cast<float>(v.x * inverse);
    out[1] = static_cast<float>(v.y * inverse);
    out[2] = static_cast<float>(v.z * inverse);
    return true;
}

// Whether a fan may go on past the corner between edges e1 and e2, whose
// turn about the plane's normal (of squared length nn) is `turn`: a left
// turn, or a straight one where the outline does not fold back on itself;
// not a reflex corner.
inline bool FanGoesOn(const Vec3 &e1, const Vec3 &e2, double turn, double nn) {
    if (turn > 0) return true;  // a left turn, the common case
    const double scale = Dot(e1, e1) * Dot(e2, e2) * nn;
    if (turn * turn <= 1e-20 * scale) return !(Dot(e1, e2) < 0);
    return !(turn < 0);
}

// Sign changes of a cyclic sequence of edge components, zeros skipped.
int SignChanges(const double *deltas, int count) {
    int first = 0, previous = 0, changes = 0;
    for (int k = 0; k < count; ++k) {
        const int sign = deltas[k] > 0 ? 1 : (deltas[k] < 0 ? -1 : 0);
        if (sign == 0) continue;
        if (first == 0) first = sign;
        if (previous != 0 && sign != previous) ++changes;
        previous = sign;
    }
    if (previous != 0 && previous != first) ++changes;
    return changes;
}

}  // namespace

ZylFacetList::ZylFacetList(int vertexOrder, float creaseAngle, const Zyl4x4Matrix &placement)
    : _placement(placement) {
    // A mirroring placement turns the winding round; turning it back keeps
    // the front faces in front.
    const bool mirrored = placement.GetDeterminant() < 0;
    _flip = (vertexOrder == 2) != mirrored;
    double crease = (std::isfinite(creaseAngle) && creaseAngle > 0) ? creaseAngle : 0.0;
    const double pi = std::acos(-1.0);
    if (crease > pi) crease = pi;
    _cosCrease = std::cos(crease);
    _cosHalfCrease = std::cos(crease / 2);
    _polygonStart.push_back(0);
}

ZylFacetList::~ZylFacetList() = default;

void ZylFacetList::ClearPolygons() {
    _cornerPoint.clear();
    _cornerNormal.clear();
    _anyGivenNormal = false;
    _polygonStart.assign(1, 0);
    _pointState.clear();
    _pointSum.Clear();
    _pointFirst.clear();
    _runs.clear();
    _groups.clear();
    _groupOfColour.clear();
    _tessellated.clear();
    _tessTriangles.clear();
    _triangleCount = 0;
    _points.Resize(3 * static_cast<std::size_t>(_inputPointCount));  // drop made points
}

void ZylFacetList::SetPointList(int count, const float *xyz) {
    _inputPointCount = 0;
    _points.Clear();
    ClearPolygons();
    if (!xyz || count <= 0) return;
    const std::size_t n = std::min(static_cast<std::size_t>(count), MaxCorners);
    _points.Resize(3 * n);
    const float *m = _placement.GetCoefficients();
    for (std::size_t i = 0; i < n; ++i) {
        const double x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
        float *out = &_points[3 * i];
        out[0] = static_cast<float>(x * m[0] + y * m[4] + z * m[8] + m[12]);
        out[1] = static_cast<float>(x * m[1] + y * m[5] + z * m[9] + m[13]);
        out[2] = static_cast<float>(x * m[2] + y * m[6] + z * m[10] + m[14]);
    }
    _inputPointCount = static_cast<int>(n);
    // Room for a mesh as large as the point list suggests (a grid has about
    // one quad per point), so that the arrays do not move while they grow;
    // room not written costs no memory.
    _cornerPoint.reserve(4 * n);
    _polygonStart.reserve(n + 1);
}

void ZylFacetList::SetNormalList(int count, const float *xyz) {
    _normals.clear();
    _normalCount = 0;
    ClearPolygons();
    if (!xyz || count <= 0) return;
    // Normals go through the inverse transpose of the axis part, which is the
    // cofactor matrix over the determinant; only the determinant's sign
    // matters before normalising.
    const float *m = _placement.GetCoefficients();
    auto a = [m](int r, int c) { return double(m[4 * r + c]); };
    double cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    const double det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    const double sign = det < 0 ? -1.0 : 1.0;
    const std::size_t n = static_cast<std::size_t>(count);
    _normals.resize(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
        const Vec3 placed = {sign * (x * cof[0][0] + y * cof[1][0] + z * cof[2][0]),
                             sign * (x * cof[0][1] + y * cof[1][1] + z * cof[2][1]),
                             sign * (x * cof[0][2] + y * cof[1][2] + z * cof[2][2])};
        Normalised(placed, &_normals[3 * i]);
    }
    _normalCount = count;
}

bool ZylFacetList::IsFanPolygon(int n, const int *ci, const double normal[3]) const {
    const Vec3 N = {normal[0], normal[1], normal[2]};
    const double nn = Dot(N, N);
    if (!(nn > 0) || !std::isfinite(nn)) return true;  // no plane: any split is as good
    if (n == 3) return true;
    // The edges, each from its point to the next.
    Vec3 small[8];
    std::vector<Vec3> large;
    Vec3 *edge = small;
    if (n > 8) {
        large.resize(static_cast<std::size_t>(n));
        edge = large.data();
    }
    // Edges of no length (a point repeated) are left out: they make no turn,
    // and keeping them would hide the turn at a repeated reflex corner.
    const float *first = &_points[3 * static_cast<std::size_t>(ci[0])];
    const float *a = first;
    const int corners = n;
    n = 0;
    for (int k = 0; k < corners; ++k) {
        const float *b =
            k + 1 < corners ? &_points[3 * static_cast<std::size_t>(ci[k + 1])] : first;
        const Vec3 e = Sub(b, a);
        if (Dot(e, e) > 0) edge[n++] = e;
        a = b;
    }
    if (n < 3) return true;
    for (int k = 0; k < n; ++k) {
        const Vec3 &e1 = edge[k == 0 ? n - 1 : k - 1], &e2 = edge[k];
        if (!FanGoesOn(e1, e2, Dot(Cross(e1, e2), N), nn)) return false;
    }
    if (n <= 4) return true;
    // Left turns only, but it may wind round more than once (a pentagram):
    // in the plane, each coordinate of the edges changes sign twice per turn.
    int u = 0, v = 1;
    const double ax = std::fabs(N.x), ay = std::fabs(N.y), az = std::fabs(N.z);
    if (ax >= ay && ax >= az) {
        u = 1;
        v = 2;
    } else if (ay >= az) {
        u = 2;
        v = 0;
    }
    std::vector<double> du(static_cast<std::size_t>(n)), dv(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double e[3] = {edge[k].x, edge[k].y, edge[k].z};
        du[static_cast<std::size_t>(k)] = e[u];
        dv[static_cast<std::size_t>(k)] = e[v];
    }
    return SignChanges(du.data(), n) <= 2 && SignChanges(dv.data(), n) <= 2;
}

int ZylFacetList::ReflexCornerOfQuad(const double turn[4]) {
    int reflex = -1;
    for (int k = 0; k < 4; ++k) {
        if (turn[k] > 0) continue;
        // A straight or a second reflex corner (a crossed quadrilateral): the
        // tessellator decides.
        if (!(turn[k] < 0) || reflex >= 0) return -1;
        reflex = k;
    }
    return reflex;
}

int ZylFacetList::FanStart(int n, const int *ci, const double normal[3]) const {
    if (n != 4) return IsFanPolygon(n, ci, normal) ? 0 : -1;
    // Quadrilaterals are nearly all of a mesh: the turns at the four corners
    // are made once and serve both the convexity test and the search for the
    // reflex corner.
    const Vec3 N = {normal[0], normal[1], normal[2]};
    const double nn = Dot(N, N);
    if (!(nn > 0) || !std::isfinite(nn)) return 0;  // no plane: any split is as good
    // Written out, not looped: the compiler keeps it all in registers.
    const float *p0 = &_points[3 * static_cast<std::size_t>(ci[0])];
    const float *p1 = &_points[3 * static_cast<std::size_t>(ci[1])];
    const float *p2 = &_points[3 * static_cast<std::size_t>(ci[2])];
    const float *p3 = &_points[3 * static_cast<std::size_t>(ci[3])];
    const Vec3 edge[4] = {Sub(p1, p0), Sub(p2, p1), Sub(p3, p2), Sub(p0, p3)};
    const double turn[4] = {Dot(Cross(edge[3], edge[0]), N), Dot(Cross(edge[0], edge[1]), N),
                            Dot(Cross(edge[1], edge[2]), N), Dot(Cross(edge[2], edge[3]), N)};
    // Left turns only, the common case: then no edge is of no length (its
    // turns would be 0), so nothing is left out.
    if (turn[0] > 0 && turn[1] > 0 && turn[2] > 0 && turn[3] > 0) return 0;
    // A repeated point drops an edge, which the general test handles.
    if (!(Dot(edge[0], edge[0]) > 0) || !(Dot(edge[1], edge[1]) > 0) ||
        !(Dot(edge[2], edge[2]) > 0) || !(Dot(edge[3], edge[3]) > 0))
        return IsFanPolygon(4, ci, normal) ? 0 : ReflexCornerOfQuad(turn);
    for (int k = 0; k < 4; ++k)
        if (!FanGoesOn(edge[(k + 3) & 3], edge[k], turn[k], nn)) return ReflexCornerOfQuad(turn);
    return 0;
}

int ZylFacetList::Tessellate(int n, const int *ci, const double normal[3]) {
    if (!_tessellator) _tessellator = std::make_unique<ZylPolygonTessellator>();
    _ring.resize(3 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        std::memcpy(&_ring[3 * static_cast<std::size_t>(k)],
                    &_points[3 * static_cast<std::size_t>(ci[k])], 3 * sizeof(float));
    _ringTriangles.clear();
    _ringNewPoints.clear();
    if (!_tessellator->Triangulate(_ring.data(), n, normal, _ringTriangles, _ringNewPoints))
        return -1;
    const std::size_t made = _ringNewPoints.size() / 3;
    const std::size_t firstCorner = _cornerPoint.size() - static_cast<std::size_t>(n);
    if (_cornerPoint.size() + made > MaxCorners || _points.Size() / 3 + made > MaxCorners)
        return -1;
    for (int v : _ringTriangles)
        if (v < 0 || static_cast<std::size_t>(v) >= static_cast<std::size_t>(n) + made) return -1;

    // Points made where edges cross become new points with a corner of this
    // polygon each (numbered after its own corners, as the tessellator does).
    const int base = static_cast<int>(_points.Size() / 3);
    _points.Append(_ringNewPoints.data(), _ringNewPoints.size());
    for (std::size_t j = 0; j < made; ++j) {
        _cornerPoint.push_back(base + static_cast<int>(j));
        if (_anyGivenNormal) _cornerNormal.push_back(-1);
    }
    _tessellated.push_back({static_cast<int>(_polygonStart.size()) - 1,
                            static_cast<int>(_tessTriangles.size() / 3), n});
    for (int v : _ringTriangles) _tessTriangles.push_back(static_cast<int>(firstCorner) + v);
    return static_cast<int>(_ringTriangles.size() / 3);
}

int ZylFacetList::GroupOf(ZylRGBA colour) {
    const uint32_t key = (uint32_t(colour.r) << 24) | (uint32_t(colour.g) << 16) |
                         (uint32_t(colour.b) << 8) | colour.a;
    if (!_runs.empty()) {
        const ZylRGBA &last = _groups[static_cast<std::size_t>(_runs.back().group)];
        if (std::memcmp(&last, &colour, sizeof colour) == 0) return _runs.back().group;
    }
    const auto found = _groupOfColour.find(key);
    if (found != _groupOfColour.end()) return found->second;
    const int group = static_cast<int>(_groups.size());
    _groups.push_back(colour);
    _groupOfColour.emplace(key, group);
    return group;
}

void ZylFacetList::NewellNormal(const int *ring, int n, double normal[3]) const {
    // Twice the area vector: relative to the first point, for precision far
    // from the origin, it is the sum of the fan's cross products.
    const float *origin = &_points[3 * static_cast<std::size_t>(ring[0])];
    if (n == 4) {
        // The two cross products of a quadrilateral's fan add up to the cross
        // product of its diagonals: one product, and the same vector whichever
        // corner the ring starts from. Adding 0 turns a -0 into 0, as the sum
        // from 0 gives, so that a normal along an axis is written as before.
        const Vec3 N = Cross(Sub(&_points[3 * static_cast<std::size_t>(ring[2])], origin),
                             Sub(&_points[3 * static_cast<std::size_t>(ring[3])],
                                 &_points[3 * static_cast<std::size_t>(ring[1])]));
        normal[0] = N.x + 0.0;
        normal[1] = N.y + 0.0;
        normal[2] = N.z + 0.0;
        return;
    }
    Vec3 N = {0, 0, 0};
    Vec3 previous = Sub(&_points[3 * static_cast<std::size_t>(ring[1])], origin);
    for (int k = 2; k < n; ++k) {
        const Vec3 next = Sub(&_points[3 * static_cast<std::size_t>(ring[k])], origin);
        const Vec3 c = Cross(previous, next);
        N.x += c.x;
        N.y += c.y;
        N.z += c.z;
        previous = next;
    }
    normal[0] = N.x;
    normal[1] = N.y;
    normal[2] = N.z;
}

bool ZylFacetList::FaceNormal(const double normal[3], float unit[3]) const {
    const double sign = _flip ? -1.0 : 1.0;
    return Normalised({sign * normal[0], sign * normal[1], sign * normal[2]}, unit);
}

int ZylFacetList::AddPolygon(ZylRGBA colour, int vertexCount, const int *coordIndices,
                             const int *normalIndices) {
    if (vertexCount < 3 || !coordIndices) return 0;
    for (int k = 0; k < vertexCount; ++k)
        if (coordIndices[k] < 0 || coordIndices[k] >= _inputPointCount) return 0;
    const std::size_t n = static_cast<std::size_t>(vertexCount);
    if (_cornerPoint.size() + n > MaxCorners) return 0;

    double normal[3];
    NewellNormal(coordIndices, vertexCount, normal);

    const int polygon = static_cast<int>(_polygonStart.size()) - 1;
    const std::size_t first = _cornerPoint.size();
    _cornerPoint.insert(_cornerPoint.end(), coordIndices, coordIndices + n);
    if (normalIndices) {
        for (std::size_t k = 0; k < n; ++k) {
            const int given = normalIndices[k];
            const bool usable = given >= 0 && given < _normalCount &&
                                !IsZero(&_normals[3 * static_cast<std::size_t>(given)]);
            if (usable && !_anyGivenNormal) {
                _cornerNormal.assign(_cornerPoint.size() - n + k, -1);
                _anyGivenNormal = true;
            }
            if (_anyGivenNormal) _cornerNormal.push_back(usable ? given : -1);
        }
    } else if (_anyGivenNormal) {
        _cornerNormal.insert(_cornerNormal.end(), n, -1);
    }

    int made = -1;
    // A quadrilateral with one reflex corner (common in non-planar meshes)
    // is a fan from that corner: its corners are turned so that the fan
    // starts there, which spares the tessellator.
    const int fanStart = FanStart(vertexCount, coordIndices, normal);
    if (fanStart > 0) {
        const auto begin = static_cast<std::ptrdiff_t>(first);
        std::rotate(_cornerPoint.begin() + begin, _cornerPoint.begin() + begin + fanStart,
                    _cornerPoint.begin() + begin + 4);
        if (_anyGivenNormal)
            std::rotate(_cornerNormal.begin() + begin, _cornerNormal.begin() + begin + fanStart,
                        _cornerNormal.begin() + begin + 4);
    } else if (fanStart < 0) {
        made = Tessellate(vertexCount, coordIndices, normal);
    }
    if (made < 0) made = vertexCount - 2;  // convex, or the tessellator gave up
    _triangleCount += made;

    // The points gather the normals of the faces whose corners take a
    // computed one; a point whose faces do not all lie within half the
    // crease angle of its first face, or that has a given normal, is smoothed
    // face by face at the end. The first face is kept to 16 bits a component:
    // it only decides whether the plain sum will do, with a margin for the
    // rounding, and the sum itself is exact.
    float unit[3];
    const bool facing = FaceNormal(normal, unit);
    int16_t rounded[3];
    for (int k = 0; k < 3; ++k)
        rounded[k] = static_cast<int16_t>(unit[k] * FirstFaceScale + (unit[k] < 0 ? -0.5f : 0.5f));
    const std::size_t pointCount = _points.Size() / 3;  // with the points made
    if (_pointState.size() < pointCount) {
        _pointState.resize(pointCount, 0);
        _pointSum.ResizeZeroed(3 * pointCount);
        _pointFirst.resize(3 * pointCount, 0);
    }
    // The arrays are read through locals: a store to a state byte may alias
    // anything, and would have the members read again at every corner.
    unsigned char *const states = _pointState.data();
    float *const sums = _pointSum.Data();
    int16_t *const firsts = _pointFirst.data();
    const int *const cornerNormal = _anyGivenNormal ? _cornerNormal.data() : nullptr;
    const double nearFirst = _cosHalfCrease + FirstFaceMargin;
    for (std::size_t c = first, end = _cornerPoint.size(); c < end; ++c) {
        const std::size_t i = static_cast<std::size_t>(_cornerPoint[c]);
        unsigned char &state = states[i];
        state |= Used;
        if (cornerNormal && cornerNormal[c] >= 0) {
            state |= Special;
            continue;
        }
        if (!facing) continue;  // a degenerate face leans nowhere
        float *sum = &sums[3 * i];
        int16_t *firstFace = &firsts[3 * i];
        for (int k = 0; k < 3; ++k) sum[k] += unit[k];
        if (!(state & HasFirst)) {
            std::memcpy(firstFace, rounded, sizeof rounded);
            state |= HasFirst;
        } else if (std::memcmp(firstFace, rounded, sizeof rounded) != 0) {
            const double dot = (double(unit[0]) * firstFace[0] + double(unit[1]) * firstFace[1] +
                                double(unit[2]) * firstFace[2]) /
                               FirstFaceScale;
            if (!(dot > nearFirst)) state |= Special;
        }
    }
    const int group = GroupOf(colour);
    if (_runs.empty() || _runs.back().group != group) _runs.push_back({polygon, group});
    _polygonStart.push_back(static_cast<int>(_cornerPoint.size()));
    return made;
}

void ZylFacetList::PolygonFaceNormal(std::size_t polygon, float unit[3]) const {
    const int begin = _polygonStart[polygon];
    int ring = _polygonStart[polygon + 1] - begin;
    if (!_tessellated.empty()) {  // the corners the tessellator added are not the ring's
        const auto tess =
            std::lower_bound(_tessellated.begin(), _tessellated.end(), static_cast<int>(polygon),
                             [](const Tessellated &t, int p) { return t.polygon < p; });
        if (tess != _tessellated.end() && static_cast<std::size_t>(tess->polygon) == polygon)
            ring = tess->vertexCount;
    }
    double normal[3];
    NewellNormal(&_cornerPoint[static_cast<std::size_t>(begin)], ring, normal);
    FaceNormal(normal, unit);
}

// Gives every corner its vertex: one per point and distinct normal, the
// computed normals smoothed over the faces at the point. Afterwards
// _cornerPoint holds vertex numbers; the point list has become the vertex
// positions and the point sums their normals, in place (used points first,
// in order, then the further vertices of points that have several normals),
// and both are handed over at their exact size.
void ZylFacetList::AssignVertices(ZylFloatArray &positions, ZylFloatArray &normals) {
    const std::size_t pointCount = _points.Size() / 3;
    const std::size_t polygonCount = _polygonStart.size() - 1;
    std::vector<int16_t>().swap(_pointFirst);
    _pointState.resize(pointCount, 0);  // every point has its state: no-op
    _pointSum.ResizeZeroed(3 * pointCount);
    auto isSpecial = [this](int point) {
        return (_pointState[static_cast<std::size_t>(point)] & Special) != 0;
    };

    // The corners of the special points, by counting sort: the slot of a
    // corner holds its polygon (computed normal) or -(given normal + 2).
    // `bound` first counts, then holds each point's end; the fill, in
    // reverse, moves it down to the point's start (bound[i + 1] for point i).
    // Once the special points are done, an ordinary point's entry takes its
    // vertex number instead, and the corner pass moves a special point's
    // entry up over its slots again.
    std::vector<int> bound(pointCount + 1, 0);
    std::size_t used = 0, special = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        const unsigned char state = _pointState[i];
        if (state & Used) ++used;
        if (state & Special) ++special;
    }
    std::size_t slotCount = 0;
    if (special > 0) {
        for (int point : _cornerPoint)
            if (isSpecial(point)) ++bound[static_cast<std::size_t>(point) + 1];
        for (std::size_t i = 0; i < pointCount; ++i) bound[i + 1] += bound[i];
        slotCount = static_cast<std::size_t>(bound[pointCount]);
    }
    // Every slot is set by the fill below: no need to clear them first.
    std::unique_ptr<int[]> slots(new int[slotCount]);
    for (std::size_t p = polygonCount; special > 0 && p-- > 0;) {
        const int begin = _polygonStart[p], end = _polygonStart[p + 1];
        for (int c = end; c-- > begin;) {
            const std::size_t corner = static_cast<std::size_t>(c);
            if (!isSpecial(_cornerPoint[corner])) continue;
            const std::size_t slot = static_cast<std::size_t>(
                --bound[static_cast<std::size_t>(_cornerPoint[corner]) + 1]);
            const int given = _anyGivenNormal ? _cornerNormal[corner] : -1;
            slots[slot] = given >= 0 ? -(given + 2) : static_cast<int>(p);
        }
    }
    auto startOf = [&bound](std::size_t i) { return bound[i + 1]; };
    auto endOf = [&bound, pointCount, slotCount](std::size_t i) {
        return i + 1 < pointCount ? bound[i + 2] : static_cast<int>(slotCount);
    };

    // A special point has a vertex for each distinct normal of its corners,
    // and it has at least one corner: there are at most this many vertices.
    // The room not written costs no memory, and is given back at the end.
    const std::size_t vertexLimit = used + slotCount - special;
    if (vertexLimit > pointCount) {
        _points.Reserve(3 * vertexLimit);
        _points.Resize(3 * vertexLimit);
        _pointSum.Reserve(3 * vertexLimit);
        _pointSum.Resize(3 * vertexLimit);
    }

    // The ordinary points' normals, each written at its vertex number (its
    // rank among the used points), which is at or before the point itself:
    // written in place over sums already read.
    std::size_t primary = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        const unsigned char state = _pointState[i];
        if (!(state & Used)) continue;
        if (!(state & Special)) {
            float n[3];
            if (!Normalised({_pointSum[3 * i], _pointSum[3 * i + 1], _pointSum[3 * i + 2]}, n)) {
                n[0] = n[1] = 0.0f;
                n[2] = 1.0f;  // only degenerate faces here
            }
            std::memcpy(&_pointSum[3 * primary], n, sizeof n);
        }
        ++primary;
    }

    // The special points' normals: the first distinct one at the point's
    // vertex number, over a sum no longer needed, the others after all the
    // used points. The face normals are computed again from the points,
    // which are still in place. Each slot takes its vertex code (vertex
    // number, or -(extra + 1)).
    float shared[3 * ShareSearchLimit];
    int sharedCode[ShareSearchLimit];
    std::size_t sharedCount = 0;
    std::vector<float> faces;
    std::vector<int> slotCode;
    // The face normals of the polygons met lately: a point's faces are
    // mostly those of points met shortly before (a grid's row above).
    struct CachedFace {
        int polygon;
        float unit[3];
    };
    constexpr std::size_t FaceCacheSize = 4096;  // a power of 2
    std::vector<CachedFace> faceCache(special > 0 ? FaceCacheSize : 0,
                                      CachedFace{-1, {0.0f, 0.0f, 0.0f}});
    // The smoothed normals made at the point so far, by their sums: corners
    // whose nearby faces add up to the same sum share the work.
    struct Smoothed {
        Vec3 sum;
        float unit[3];
    };
    constexpr std::size_t SmoothedLimit = 8;
    Smoothed smoothed[SmoothedLimit];
    std::size_t smoothedCount = 0;
    std::vector<Vec3> clusterSum;
    std::vector<float> clusterSeed;
    int extras = 0;
    // The vertex each further vertex copies its position from, kept as the
    // further vertices are made; the room reserved and not written costs no
    // memory.
    std::vector<int> extraSource;
    extraSource.reserve(vertexLimit - used);
    primary = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        const unsigned char state = _pointState[i];
        if (!(state & Used)) continue;
        const std::size_t vertex = primary++;
        if (!(state & Special)) {
            // Read no more as a slot bound: the points before this one are
            // done, and the later ones read only the entries after it.
            bound[i + 1] = static_cast<int>(vertex);
            continue;
        }
        const int begin = startOf(i), end = endOf(i);
        sharedCount = 0;
        auto vertexFor = [&](const float n[3]) {
            for (std::size_t k = 0; k < sharedCount; ++k)
                if (std::memcmp(&shared[3 * k], n, 3 * sizeof(float)) == 0) return sharedCode[k];
            int code;
            if (sharedCount == 0) {
                std::memcpy(&_pointSum[3 * vertex], n, 3 * sizeof(float));
                code = static_cast<int>(vertex);
            } else {
                std::memcpy(&_pointSum[3 * (used + static_cast<std::size_t>(extras))], n,
                            3 * sizeof(float));
                code = -(++extras);
                extraSource.push_back(static_cast<int>(vertex));
            }
            if (sharedCount < ShareSearchLimit) {
                std::memcpy(&shared[3 * sharedCount], n, 3 * sizeof(float));
                sharedCode[sharedCount++] = code;
            }
            return code;
        };
        faces.resize(3 * static_cast<std::size_t>(end - begin));
        for (int s = begin; s < end; ++s) {
            const int polygon = slots[static_cast<std::size_t>(s)];
            if (polygon < 0) continue;
            CachedFace &cached = faceCache[static_cast<std::size_t>(polygon) & (FaceCacheSize - 1)];
            if (cached.polygon != polygon) {
                PolygonFaceNormal(static_cast<std::size_t>(polygon), cached.unit);
                cached.polygon = polygon;
            }
            std::memcpy(&faces[3 * static_cast<std::size_t>(s - begin)], cached.unit,
                        sizeof cached.unit);
        }
        auto face = [&faces, begin](int s) {
            return &faces[3 * static_cast<std::size_t>(s - begin)];
        };
        auto computedAt = [&slots](int s) { return slots[static_cast<std::size_t>(s)] >= 0; };
        int computed = 0;
        Vec3 sum = {0, 0, 0};
        for (int s = begin; s < end; ++s) {
            if (!computedAt(s)) continue;
            const float *f = face(s);
            sum.x += f[0];
            sum.y += f[1];
            sum.z += f[2];
            ++computed;
        }
        float all[3];
        if (!Normalised(sum, all)) {
            all[0] = all[1] = 0.0f;
            all[2] = 1.0f;  // only degenerate faces here
        }
        // All faces within half the crease angle of their mean are pairwise
        // within the crease angle, so every corner gets the mean.
        bool together = computed > 0 && !(sum.x == 0 && sum.y == 0 && sum.z == 0);
        for (int s = begin; together && s < end; ++s) {
            if (!computedAt(s)) continue;
            const float *f = face(s);
            if (!IsZero(f) && !(Dot(f, all) > _cosHalfCrease)) together = false;
        }
        slotCode.assign(static_cast<std::size_t>(end - begin), 0);
        if (computed == 0) {
            // only given normals: below
        } else if (together) {
            const int code = vertexFor(all);
            for (int s = begin; s < end; ++s)
                if (computedAt(s)) slotCode[static_cast<std::size_t>(s - begin)] = code;
        } else if (computed <= ExactSmoothingLimit) {
            smoothedCount = 0;
            for (int s = begin; s < end; ++s) {
                if (!computedAt(s)) continue;
                const float *f = face(s);
                float unit[3] = {all[0], all[1], all[2]};
                if (!IsZero(f)) {
                    Vec3 nearby = {f[0], f[1], f[2]};
                    for (int t = begin; t < end; ++t) {
                        if (t == s || !computedAt(t)) continue;
                        const float *g = face(t);
                        if (IsZero(g) || !(Dot(f, g) > _cosCrease)) continue;
                        nearby.x += g[0];
                        nearby.y += g[1];
                        nearby.z += g[2];
                    }
                    auto same = std::find_if(
                        smoothed, smoothed + smoothedCount, [&nearby](const Smoothed &made) {
                            return made.sum.x == nearby.x && made.sum.y == nearby.y &&
                                   made.sum.z == nearby.z;
                        });
                    if (same != smoothed + smoothedCount) {
                        std::memcpy(unit, same->unit, sizeof unit);
                    } else if (Normalised(nearby, unit)) {
                        if (smoothedCount < SmoothedLimit)
                            smoothed[smoothedCount++] = {nearby, {unit[0], unit[1], unit[2]}};
                    } else {
                        std::memcpy(unit, f, sizeof unit);
                    }
                }
                slotCode[static_cast<std::size_t>(s - begin)] = vertexFor(unit);
            }
        } else {
            // Many faces at one point (a fan's centre): group them around seeds
            // within half the crease angle (so that each group's mean stays
            // within the crease angle of its members), at most
            // ExactSmoothingLimit groups; a face that fits no group once they
            // are all made keeps its own normal.
            clusterSum.clear();
            clusterSeed.clear();
            constexpr int OwnNormal = -1;
            for (int s = begin; s < end; ++s) {
                if (!computedAt(s) || IsZero(face(s))) continue;
                const float *f = face(s);
                int found = OwnNormal;
                for (std::size_t k = 0; k < clusterSum.size(); ++k)
                    if (Dot(f, &clusterSeed[3 * k]) > _cosHalfCrease) {
                        found = static_cast<int>(k);
                        break;
                    }
                if (found == OwnNormal && clusterSum.size() < ExactSmoothingLimit) {
                    found = static_cast<int>(clusterSum.size());
                    clusterSum.push_back({0, 0, 0});
                    clusterSeed.insert(clusterSeed.end(), f, f + 3);
                }
                if (found != OwnNormal) {
                    Vec3 &sumOfGroup = clusterSum[static_cast<std::size_t>(found)];
                    sumOfGroup.x += f[0];
                    sumOfGroup.y += f[1];
                    sumOfGroup.z += f[2];
                }
                slotCode[static_cast<std::size_t>(s - begin)] = found;
            }
            std::vector<int> clusterCode(clusterSum.size());
            for (std::size_t k = 0; k < clusterSum.size(); ++k) {
                float unit[3];
                if (!Normalised(clusterSum[k], unit))
                    std::memcpy(unit, &clusterSeed[3 * k], sizeof unit);
                clusterCode[k] = vertexFor(unit);
            }
            for (int s = begin; s < end; ++s) {
                if (!computedAt(s)) continue;
                int &code = slotCode[static_cast<std::size_t>(s - begin)];
                if (IsZero(face(s)))
                    code = vertexFor(all);
                else if (code == OwnNormal)
                    code = vertexFor(face(s));
                else
                    code = clusterCode[static_cast<std::size_t>(code)];
            }
        }
        for (int s = begin; s < end; ++s) {
            const int slot = slots[static_cast<std::size_t>(s)];
            if (slot < 0)
                slotCode[static_cast<std::size_t>(s - begin)] =
                    vertexFor(&_normals[3 * static_cast<std::size_t>(-slot - 2)]);
        }
        std::copy(slotCode.begin(), slotCode.end(), slots.get() + begin);
    }
    std::vector<float>().swap(faces);

    // The positions: the used points moved down to their vertex numbers (the
    // face normals above needed them where they were). The further vertices
    // are copied from their point's vertex once the slots are freed, so that
    // their room is written only then; until then each keeps the number of
    // the vertex it copies.
    primary = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        if (!(_pointState[i] & Used)) continue;
        if (primary != i) std::memcpy(&_points[3 * primary], &_points[3 * i], 3 * sizeof(float));
        ++primary;
    }

    // Each corner takes its point's vertex, or the code of its slot, met in
    // the same order as above (the polygons' corners follow one another).
    for (int &point : _cornerPoint) {
        int &entry = bound[static_cast<std::size_t>(point) + 1];
        if (!isSpecial(point)) {
            point = entry;
            continue;
        }
        const int code = slots[static_cast<std::size_t>(entry++)];
        point = code >= 0 ? code : static_cast<int>(used) - code - 1;
    }
    std::vector<int>().swap(bound);
    slots.reset();
    for (std::size_t e = 0; e < extraSource.size(); ++e)
        std::memcpy(&_points[3 * (used + e)],
                    &_points[3 * static_cast<std::size_t>(extraSource[e])], 3 * sizeof(float));
    std::vector<int>().swap(extraSource);

    const std::size_t vertexCount = used + static_cast<std::size_t>(extras);
    _points.Resize(3 * vertexCount);
    _points.ShrinkToFit();
    _pointSum.Resize(3 * vertexCount);
    _pointSum.ShrinkToFit();
    positions = std::move(_points);
    normals = std::move(_pointSum);
}

ZylSurfacicRep *ZylFacetList::BuildRep(ZylFloatArray &&positions, ZylFloatArray &&normals,
                                       int objectType) {
    auto *buffer = new ZylVertexBuffer(std::move(positions), std::move(normals));
    auto *rep = ZylSurfacicRep::CreateRep();

    // The colour runs of each group, in polygon order (counting sort).
    const std::size_t groupCount = _groups.size();
    const std::size_t polygonCount = _polygonStart.size() - 1;
    std::vector<int> runOffsets(groupCount + 1, 0);
    std::vector<std::size_t> groupCorners(groupCount, 0), groupPolygons(groupCount, 0);
    for (std::size_t r = 0; r < _runs.size(); ++r) {
        const std::size_t g = static_cast<std::size_t>(_runs[r].group);
        const std::size_t last = r + 1 < _runs.size()
                                     ? static_cast<std::size_t>(_runs[r + 1].firstPolygon)
                                     : polygonCount;
        const std::size_t first = static_cast<std::size_t>(_runs[r].firstPolygon);
        ++runOffsets[g + 1];
        groupPolygons[g] += last - first;
        groupCorners[g] += static_cast<std::size_t>(_polygonStart[last] - _polygonStart[first]);
    }
    for (std::size_t g = 0; g < groupCount; ++g) runOffsets[g + 1] += runOffsets[g];
    std::vector<int> runsOfGroup(_runs.size());
    {
        std::vector<int> next(runOffsets.begin(), runOffsets.end() - 1);
        for (std::size_t r = 0; r < _runs.size(); ++r)
            runsOfGroup[static_cast<std::size_t>(
                next[static_cast<std::size_t>(_runs[r].group)]++)] = static_cast<int>(r);
    }

    std::vector<int> ring, ownFans, ownLengths, triangles;
    bool haveSet = false;
    ZylMathPointf centre;
    float radius = 0.0f;
    for (std::size_t g = 0; g < groupCount; ++g) {
        // A single group writes its fans over the corner and polygon arrays:
        // every write lands at or before what is still to be read.
        const bool inPlace = groupCount == 1;
        std::vector<int> &fans = inPlace ? _cornerPoint : ownFans;
        std::vector<int> &lengths = inPlace ? _polygonStart : ownLengths;
        if (!inPlace) {
            fans.resize(groupCorners[g]);
            lengths.resize(groupPolygons[g]);
        }
        triangles.clear();
        std::size_t fanFill = 0, lengthFill = 0;
        for (int k = runOffsets[g]; k < runOffsets[g + 1]; ++k) {
            const std::size_t r =
                static_cast<std::size_t>(runsOfGroup[static_cast<std::size_t>(k)]);
            const int first = _runs[r].firstPolygon;
            const int last =
                r + 1 < _runs.size() ? _runs[r + 1].firstPolygon : static_cast<int>(polygonCount);
            auto tess = std::lower_bound(
                _tessellated.begin(), _tessellated.end(), first,
                [](const Tessellated &t, int polygon) { return t.polygon < polygon; });
            for (int p = first; p < last; ++p) {
                if (tess != _tessellated.end() && tess->polygon == p) {
                    const std::size_t from = 3 * static_cast<std::size_t>(tess->firstTriangle);
                    const std::size_t to = ++tess == _tessellated.end()
                                               ? _tessTriangles.size()
                                               : 3 * static_cast<std::size_t>(tess->firstTriangle);
                    for (std::size_t t = from; t < to; t += 3) {
                        const int a = _cornerPoint[static_cast<std::size_t>(_tessTriangles[t])];
                        const int b = _cornerPoint[static_cast<std::size_t>(_tessTriangles[t + 1])];
                        const int c = _cornerPoint[static_cast<std::size_t>(_tessTriangles[t + 2])];
                        triangles.insert(triangles.end(),
                                         {3 * a, 3 * (_flip ? c : b), 3 * (_flip ? b : c)});
                    }
                    continue;
                }
                const std::size_t s =
                    static_cast<std::size_t>(_polygonStart[static_cast<std::size_t>(p)]);
                const std::size_t e =
                    static_cast<std::size_t>(_polygonStart[static_cast<std::size_t>(p) + 1]);
                const std::size_t n = e - s;
                if (_flip) {
                    // (v0, vn-1, ..., v1) reads behind what it writes: copy first.
                    ring.assign(_cornerPoint.begin() + static_cast<std::ptrdiff_t>(s),
                                _cornerPoint.begin() + static_cast<std::ptrdiff_t>(e));
                    fans[fanFill++] = 3 * ring[0];
                    for (std::size_t j = 1; j < n; ++j) fans[fanFill++] = 3 * ring[n - j];
                } else {
                    for (std::size_t j = s; j < e; ++j) fans[fanFill++] = 3 * _cornerPoint[j];
                }
                lengths[lengthFill++] = static_cast<int>(n);
            }
        }
        // Tessellated triangles name corners, so they are read before the
        // corner array is cut down to the fans.
        fans.resize(fanFill);
        lengths.resize(lengthFill);
        if (fanFill == 0 && triangles.empty()) continue;
        // The face takes the arrays over (for a single group: the corner and
        // polygon arrays themselves, which are not needed any more).
        // The faces share the buffer's bounding sphere: computed once.
        auto *face =
            new Zyl3DFaceGP(buffer, std::move(triangles), std::move(fans), std::move(lengths),
                            haveSet ? &centre : nullptr, haveSet ? &radius : nullptr);
        triangles.clear();
        fans.clear();
        lengths.clear();
        if (face->CountTriangles() == 0) {
            face->Release();
            continue;
        }
        const ZylRGBA &colour = _groups[g];
        ZylGraphicAttributeSet set;
        set.SetColorIndex(ZylGraphicAttributeSet::ExplicitColorIndex);
        set.SetRGBA(colour.r, colour.g, colour.b, colour.a);
        set.SetTransparent(colour.a < 128);
        set.SetShapeType(objectType >= 0 && objectType <= 3 ? static_cast<unsigned>(objectType)
                                                            : 0u);
        if (!haveSet) {
            centre = face->GetBoundingCenter();
            radius = face->GetBoundingRadius();
            rep->SetGraphicAttributeSet(set);
            rep->SetBoundingElement(Zyl3DBoundingSphere(centre, radius, 0.0f));
            haveSet = true;
        }
        rep->AddFace(face, set);
    }
    rep->SetVertexBuffer(buffer);
    if (!haveSet) ZylRelease(rep);
    return rep;
}

ZylSurfacicRep *ZylFacetList::End(int objectType) {
    ZylSurfacicRep *rep = nullptr;
    if (_triangleCount > 0) {
        ZylFloatArray positions, normals;
        AssignVertices(positions, normals);
        std::vector<int>().swap(_cornerNormal);
        _anyGivenNormal = false;
        std::vector<float>().swap(_normals);
        rep = BuildRep(std::move(positions), std::move(normals), objectType);
    }
    _inputPointCount = 0;
    _normalCount = 0;
    _points.Free();
    _normals.clear();
    ClearPolygons();
    _pointSum.Free();
    return rep;
}
