#include "ZylFacetTriangulation.h"

#include "ZylFacetVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whether a fan may go on past the corner between edges e1 and e2, whose
// turn about the plane's normal (of squared length nn) is `turn`: a left
// turn, or a straight one where the outline does not fold back on itself;
// not a reflex corner.
inline bool FanGoesOn(const ZylFacetVec3 &e1, const ZylFacetVec3 &e2, double turn, double nn) {
    if (turn > 0) return true;  // a left turn, the common case
    const double scale = ZylFacetDot(e1, e1) * ZylFacetDot(e2, e2) * nn;
    if (turn * turn <= 1e-20 * scale) return !(ZylFacetDot(e1, e2) < 0);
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

bool ZylFacetTriangulator::IsFanPolygon(const ZylFacetPolygons &polygons, int n, const int *ci,
                                        const double normal[3]) {
    const ZylFacetVec3 N = {normal[0], normal[1], normal[2]};
    const double nn = ZylFacetDot(N, N);
    if (!(nn > 0) || !std::isfinite(nn)) return true;  // no plane: any split is as good
    if (n == 3) return true;
    // The edges, each from its point to the next.
    ZylFacetVec3 small[8];
    std::vector<ZylFacetVec3> large;
    ZylFacetVec3 *edge = small;
    if (n > 8) {
        large.resize(static_cast<std::size_t>(n));
        edge = large.data();
    }
    // Edges of no length (a point repeated) are left out: they make no turn,
    // and keeping them would hide the turn at a repeated reflex corner.
    const float *first = polygons.Point(ci[0]);
    const float *a = first;
    const int corners = n;
    n = 0;
    for (int k = 0; k < corners; ++k) {
        const float *b = k + 1 < corners ? polygons.Point(ci[k + 1]) : first;
        const ZylFacetVec3 e = ZylFacetSub(b, a);
        if (ZylFacetDot(e, e) > 0) edge[n++] = e;
        a = b;
    }
    if (n < 3) return true;
    for (int k = 0; k < n; ++k) {
        const ZylFacetVec3 &e1 = edge[k == 0 ? n - 1 : k - 1], &e2 = edge[k];
        if (!FanGoesOn(e1, e2, ZylFacetDot(ZylFacetCross(e1, e2), N), nn)) return false;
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

int ZylFacetTriangulator::ReflexCornerOfQuad(const double turn[4]) {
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

int ZylFacetTriangulator::FanStart(const ZylFacetPolygons &polygons, int n, const int *ci,
                                   const double normal[3]) {
    if (n != 4) return IsFanPolygon(polygons, n, ci, normal) ? 0 : -1;
    // Quadrilaterals are nearly all of a mesh: the turns at the four corners
    // are made once and serve both the convexity test and the search for the
    // reflex corner.
    const ZylFacetVec3 N = {normal[0], normal[1], normal[2]};
    const double nn = ZylFacetDot(N, N);
    if (!(nn > 0) || !std::isfinite(nn)) return 0;  // no plane: any split is as good
    // Written out, not looped: the compiler keeps it all in registers.
    const float *p0 = polygons.Point(ci[0]);
    const float *p1 = polygons.Point(ci[1]);
    const float *p2 = polygons.Point(ci[2]);
    const float *p3 = polygons.Point(ci[3]);
    const ZylFacetVec3 edge[4] = {ZylFacetSub(p1, p0), ZylFacetSub(p2, p1), ZylFacetSub(p3, p2),
                                  ZylFacetSub(p0, p3)};
    const double turn[4] = {ZylFacetDot(ZylFacetCross(edge[3], edge[0]), N),
                            ZylFacetDot(ZylFacetCross(edge[0], edge[1]), N),
                            ZylFacetDot(ZylFacetCross(edge[1], edge[2]), N),
                            ZylFacetDot(ZylFacetCross(edge[2], edge[3]), N)};
    // Left turns only, the common case: then no edge is of no length (its
    // turns would be 0), so nothing is left out.
    if (turn[0] > 0 && turn[1] > 0 && turn[2] > 0 && turn[3] > 0) return 0;
    // A repeated point drops an edge, which the general test handles.
    if (!(ZylFacetDot(edge[0], edge[0]) > 0) || !(ZylFacetDot(edge[1], edge[1]) > 0) ||
        !(ZylFacetDot(edge[2], edge[2]) > 0) || !(ZylFacetDot(edge[3], edge[3]) > 0))
        return IsFanPolygon(polygons, 4, ci, normal) ? 0 : ReflexCornerOfQuad(turn);
    for (int k = 0; k < 4; ++k)
        if (!FanGoesOn(edge[(k + 3) & 3], edge[k], turn[k], nn)) return ReflexCornerOfQuad(turn);
    return 0;
}

int ZylFacetTriangulator::Tessellate(ZylFacetPolygons &polygons, int n, const int *ci,
                                     const double normal[3]) {
    _ring.resize(3 * static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        std::memcpy(&_ring[3 * static_cast<std::size_t>(k)], polygons.Point(ci[k]),
                    3 * sizeof(float));
    _ringNewPoints.clear();
    // Most polygons a fan cannot take are simple; the others cross or touch
    // themselves, and the tessellator takes them when its work is bounded.
    if (_simple.Triangulate(_ring.data(), n, normal, _ringTriangles)) return Record(polygons, n);
    if (!_budget.Allows(_ring.data(), n, normal)) {
        _fellBack = true;
        return -1;
    }
    if (!_tessellator) _tessellator = std::make_unique<ZylPolygonTessellator>();
    if (!_tessellator->Triangulate(_ring.data(), n, normal, _ringTriangles, _ringNewPoints))
        return -1;
    return Record(polygons, n);
}

int ZylFacetTriangulator::Record(ZylFacetPolygons &polygons, int n) {
    const std::size_t made = _ringNewPoints.size() / 3;
    std::vector<int> &cornerPoint = polygons.cornerPoint;
    const std::size_t firstCorner = cornerPoint.size() - static_cast<std::size_t>(n);
    if (cornerPoint.size() + made > ZylFacetPolygons::MaxCorners ||
        polygons.PointCount() + made > ZylFacetPolygons::MaxCorners)
        return -1;
    for (int v : _ringTriangles)
        if (v < 0 || static_cast<std::size_t>(v) >= static_cast<std::size_t>(n) + made) return -1;

    // Points made where edges cross become new points with a corner of this
    // polygon each (numbered after its own corners, as the tessellator does).
    const int base = static_cast<int>(polygons.PointCount());
    polygons.points.Append(_ringNewPoints.data(), _ringNewPoints.size());
    for (std::size_t j = 0; j < made; ++j) {
        cornerPoint.push_back(base + static_cast<int>(j));
        if (polygons.anyGivenNormal) polygons.cornerNormal.push_back(-1);
    }
    polygons.tessellated.push_back({static_cast<int>(polygons.PolygonCount()),
                                    static_cast<int>(polygons.tessTriangles.size() / 3), n});
    for (int v : _ringTriangles)
        polygons.tessTriangles.push_back(static_cast<int>(firstCorner) + v);
    return static_cast<int>(_ringTriangles.size() / 3);
}

int ZylFacetTriangulator::Triangulate(ZylFacetPolygons &polygons, std::size_t firstCorner,
                                      int vertexCount, const int *coordIndices,
                                      const double normal[3]) {
    return TriangulateFrom(polygons, firstCorner, vertexCount, coordIndices, normal,
                           FanStart(polygons, vertexCount, coordIndices, normal));
}

int ZylFacetTriangulator::TriangulateFrom(ZylFacetPolygons &polygons, std::size_t firstCorner,
                                          int vertexCount, const int *coordIndices,
                                          const double normal[3], int fanStart) {
    int made = -1;
    _fellBack = false;
    // A quadrilateral with one reflex corner (common in non-planar meshes)
    // is a fan from that corner: its corners are turned so that the fan
    // starts there, which spares the tessellator.
    if (fanStart > 0) {
        const auto begin = static_cast<std::ptrdiff_t>(firstCorner);
        std::vector<int> &cornerPoint = polygons.cornerPoint;
        std::rotate(cornerPoint.begin() + begin, cornerPoint.begin() + begin + fanStart,
                    cornerPoint.begin() + begin + 4);
        if (polygons.anyGivenNormal) {
            std::vector<int> &cornerNormal = polygons.cornerNormal;
            std::rotate(cornerNormal.begin() + begin, cornerNormal.begin() + begin + fanStart,
                        cornerNormal.begin() + begin + 4);
        }
    } else if (fanStart < 0) {
        made = Tessellate(polygons, vertexCount, coordIndices, normal);
    }
    if (made < 0) made = vertexCount - 2;  // convex, or a fan in place of the tessellator's
    polygons.triangleCount += made;
    return made;
}
