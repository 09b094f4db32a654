/*
 * Adds up what a rep tree draws and boxes it in world coordinates, in one walk driven by
 * ZylWalkRepTree. Summarize resets the result, passes a SummaryVisitor down the tree, then calls
 * Finish, which must come last because it turns the visitor's five boxes into the summary's
 * arrays. Visit picks a handler by metaclass; the handlers place points in double precision,
 * update the counters directly and share one budget. When that runs out the walk stops, and Finish
 * still reports what was gathered.
 */
#include "ZylSceneSummary.h"

#include "Zyl3DBagRep.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineGP.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DMarkerGP.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylRepWalk.h"
#include "ZylSurfacicRep.h"
#include "ZylVector3.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using Point = ZylVector3;

// p * M in double precision (affine; row-vector convention).
Point Place(const Zyl4x4Matrix &matrix, double x, double y, double z) {
    // The translation sits at 12 to 14: with a pure shift by (5, 0, 0), m[12] is 5 and the point
    // (1, 2, 3) lands on (6, 2, 3).
    const float *m = matrix.GetCoefficients();
    return {x * m[0] + y * m[4] + z * m[8] + m[12], x * m[1] + y * m[5] + z * m[9] + m[13],
            x * m[2] + y * m[6] + z * m[10] + m[14]};
}

Point Place(const Zyl4x4Matrix &matrix, const float *p) { return Place(matrix, p[0], p[1], p[2]); }

// The box of the finite points and extents added; one that is not finite
// is refused (the caller counts it).
class Box {
public:
    bool Add(const Point &p) { return AddExtent(p, Point{0, 0, 0}); }
    // The box of centre +- half.
    bool AddExtent(const Point &centre, const Point &half) {
        const double lo[3] = {centre.x - half.x, centre.y - half.y, centre.z - half.z};
        const double hi[3] = {centre.x + half.x, centre.y + half.y, centre.z + half.z};
        // All six bounds are tested before one is stored, so a refused extent leaves the box
        // untouched. A NaN stored as the first value would stay for good, since no later
        // comparison with it is true.
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(lo[i]) || !std::isfinite(hi[i])) return false;
        for (int i = 0; i < 3; ++i) {
            // The first extent replaces the initial zeros instead of being compared with them: a
            // lone point at 7 gives 7 to 7, not 0 to 7.
            if (!_set || lo[i] < _min[i]) _min[i] = lo[i];
            if (!_set || hi[i] > _max[i]) _max[i] = hi[i];
        }
        _set = true;
        return true;
    }
    void Merge(const Box &other) {
        // An unset box holds zeros that nobody added; merging them would pull the origin into the
        // result.
        if (!other._set) return;
        Add(Point{other._min[0], other._min[1], other._min[2]});
        Add(Point{other._max[0], other._max[1], other._max[2]});
    }
    bool IsSet() const { return _set; }
    void CopyTo(double out[6]) const {
        for (int i = 0; i < 3; ++i) {
            out[i] = _set ? _min[i] : 0.0;
            out[3 + i] = _set ? _max[i] : 0.0;
        }
    }

private:
    bool _set = false;
    double _min[3] = {0, 0, 0}, _max[3] = {0, 0, 0};
};

// Half extents, per world axis, of a disc of radius r spanned by the unit
// directions u and v, placed by the matrix's axis part.
Point DiscHalfExtent(const Zyl4x4Matrix &matrix, const Point &u, const Point &v, double r) {
    const float *m = matrix.GetCoefficients();
    double half[3];
    // A rim point is r * (cos t * u + sin t * v), so its offset on world axis i is r * (pu * cos t
    // + pv * sin t), which peaks at r * sqrt(pu * pu + pv * pv). An unscaled disc of radius 2
    // facing z gets (2, 2, 0). The translation plays no part in an offset.
    for (int i = 0; i < 3; ++i) {
        const double pu = u.x * m[i] + u.y * m[4 + i] + u.z * m[8 + i];
        const double pv = v.x * m[i] + v.y * m[4 + i] + v.z * m[8 + i];
        half[i] = std::fabs(r) * std::sqrt(pu * pu + pv * pv);
    }
    return {half[0], half[1], half[2]};
}

// Two unit directions orthogonal to the unit axis a (any pair will do: a disc is round).
void CrossSection(const Point &a, Point &u, Point &v) {
    // The helper is the coordinate axis that a leans on least, which keeps the cross product's
    // length at 0.81 or more for a unit axis, so the division by lu never meets zero. For a = (0,
    // 0, 1) the helper is x, u is (0, 1, 0) and v is (-1, 0, 0).
    const Point helper = std::fabs(a.x) <= std::fabs(a.y) && std::fabs(a.x) <= std::fabs(a.z)
                             ? Point{1, 0, 0}
                             : (std::fabs(a.y) <= std::fabs(a.z) ? Point{0, 1, 0} : Point{0, 0, 1});
    u = ZylCross(a, helper);
    const double lu = ZylLength(u);
    u = {u.x / lu, u.y / lu, u.z / lu};
    v = ZylCross(a, u);
}

Point UnitOr(const Point &a, const Point &fallback) {
    const double length = ZylLength(a);
    // Written as a negation so that a NaN length, which fails every comparison, also takes the
    // fallback.
    if (!(length > 0.0) || !std::isfinite(length)) return fallback;
    return {a.x / length, a.y / length, a.z / length};
}

// With kBoxOnly the walk fills the boxes alone (and spends the same budget):
// the same corners and points in the same order, so the boxes are the full
// summary's, bit for bit.
template <bool kBoxOnly>
class SummaryVisitor : public ZylRepVisitor {
public:
    SummaryVisitor(ZylSceneSummary &summary, long long budget)
        : _summary(summary), _budget(budget) {}

    bool Visit(const ZylRep &rep, const Zyl4x4Matrix &world, int) override {
        // Each appearance is paid for before it is counted, bags included, so even a tree of
        // nothing but shared bags ends when the budget does.
        if (!Spend(1)) return false;
        if (rep.GetGraphicMaterial()) ++_summary.texturedReps;
        const ZylMetaClass *meta = rep.GetMetaObject();
        // This test must precede the one for plain bags, which a level-of-detail bag would also
        // pass.
        if (meta->IsAKindOf(Zyl3DLodRep::MetaObject())) {
            ++_summary.lodBags;
        } else if (meta->IsAKindOf(Zyl3DBagRep::MetaObject())) {
            ++_summary.bags;
        } else if (meta->IsAKindOf(ZylSurfacicRep::MetaObject())) {
            return Surface(static_cast<const ZylSurfacicRep &>(rep), world);
        } else if (meta->IsAKindOf(Zyl3DSimpleConeRep::MetaObject())) {
            Cone(static_cast<const Zyl3DSimpleConeRep &>(rep), world);
        } else if (meta->IsAKindOf(Zyl3DSimpleSphereRep::MetaObject())) {
            Sphere(static_cast<const Zyl3DSimpleSphereRep &>(rep), world);
        } else if (meta->IsAKindOf(Zyl3DCylinderRep::MetaObject())) {
            Cylinder(static_cast<const Zyl3DCylinderRep &>(rep), world);
        } else if (meta->IsAKindOf(Zyl3DLineRep::MetaObject())) {
            return Line(static_cast<const Zyl3DLineRep &>(rep), world);
        } else if (meta->IsAKindOf(Zyl3DPointRep::MetaObject())) {
            return Points(static_cast<const Zyl3DPointRep &>(rep), world);
        }
        // A kind with no branch above costs its one unit and does not stop the walk.
        return true;
    }

    void Finish() {
        Box all;
        for (const Box *box : {&_surfaces, &_lines, &_cones, &_cylinders, &_spheres})
            all.Merge(*box);
        // Emptiness follows the boxes, not the counters: a scene whose only point is NaN has
        // pointReps 1 and nonFinite 1, yet is empty.
        _summary.empty = !all.IsSet();
        all.CopyTo(_summary.bbox);
        _surfaces.CopyTo(_summary.surfaceBox);
        _lines.CopyTo(_summary.wireBox);
        _cones.CopyTo(_summary.coneBox);
        _cylinders.CopyTo(_summary.cylinderBox);
        _spheres.CopyTo(_summary.sphereBox);
    }

private:
    // 1 for a point or extent that the box refused (not finite), counted.
    int Count(bool added) {
        _summary.nonFinite += !added;
        return !added;
    }

    bool Spend(long long items) {
        // A request that does not fit takes nothing: with 10 left, 12 is refused and 10 remain,
        // while exactly 10 passes and leaves 0.
        if (items > _budget) return false;
        _budget -= items;
        return true;
    }

    bool Surface(const ZylSurfacicRep &rep, const Zyl4x4Matrix &world) {
        ++_summary.surfacicReps;
        // Corners are totalled and paid for before a triangle is placed, so the rep's triangles
        // are taken whole or not at all. A face of 4 triangles costs 12; 3LL keeps the product in
        // 64 bits.
        long long corners = 0;
        for (int i = 0; i < rep.GetFaceCount(); ++i)
            if (const Zyl3DFaceGP *face = rep.GetFace(i)) corners += 3LL * face->CountTriangles();
        if (!Spend(corners)) return false;
        for (int i = 0; i < rep.GetFaceCount(); ++i)
            if (const Zyl3DFaceGP *face = rep.GetFace(i)) Face(*face, world);
        return true;
    }

    void Triangle(const float *vertices, int a, int b, int c, const Zyl4x4Matrix &world) {
        // The arguments a, b and c are offsets in floats, not vertex numbers: the third vertex
        // starts at 6.
        const Point p = Place(world, vertices + a);
        const Point q = Place(world, vertices + b);
        const Point r = Place(world, vertices + c);
        // All three corners are offered to the box, so the finite ones widen it even when another
        // is refused.
        const int left =
            Count(_surfaces.Add(p)) + Count(_surfaces.Add(q)) + Count(_surfaces.Add(r));
        if constexpr (kBoxOnly) return;
        ++_summary.triangles;
        // Half the cross product of two edges is the area: edges of 3 and 4 at a right angle give
        // 6. A triangle with a refused corner is counted but adds no area, which keeps NaN out of
        // the sum.
        if (left == 0) _summary.area += 0.5 * ZylLength(ZylCross(q - p, r - p));
    }

    // The face's triangles; the offsets were checked against its vertices when it was built.
    void Face(const Zyl3DFaceGP &face, const Zyl4x4Matrix &world) {
        const float *vertices = nullptr;
        const int *triangles = nullptr, *strips = nullptr, *stripLengths = nullptr, *fans = nullptr,
                  *fanLengths = nullptr;
        int triangleCount = 0, stripCount = 0, fanCount = 0;
        face.GetReadOnly(nullptr, &vertices, nullptr, nullptr, nullptr, &triangles, &triangleCount,
                         &strips, &stripCount, &stripLengths, &fans, &fanCount, &fanLengths);
        if (!vertices) return;
        for (int t = 0; t < triangleCount; ++t) {
            const int *o = triangles + 3 * static_cast<std::size_t>(t);
            Triangle(vertices, o[0], o[1], o[2], world);
        }
        std::size_t start = 0;
        // Strips lie end to end in one array, and start is where the current one begins. A strip
        // of 5 yields triangles at k = 0, 1 and 2; one shorter than 3 yields none. The alternating
        // winding is ignored because neither box nor area depends on it.
        for (int s = 0; s < stripCount; ++s) {
            const int length = stripLengths[s];
            for (int k = 0; k + 2 < length; ++k)
                Triangle(vertices, strips[start + k], strips[start + k + 1], strips[start + k + 2],
                         world);
            start += static_cast<std::size_t>(length > 0 ? length : 0);
        }
        start = 0;
        for (int f = 0; f < fanCount; ++f) {
            const int length = fanLengths[f];
            // Each triangle shares the fan's first offset: a fan of 5 gives (0, 1, 2), (0, 2, 3)
            // and (0, 3, 4).
            for (int k = 1; k + 1 < length; ++k)
                Triangle(vertices, fans[start], fans[start + k], fans[start + k + 1], world);
            start += static_cast<std::size_t>(length > 0 ? length : 0);
        }
    }

    // A disc of radius r around `centre` (local) whose normal is the unit axis.
    void Disc(Box &box, const Zyl4x4Matrix &world, const Point &centre, const Point &axis,
              double r) {
        Point u, v;
        CrossSection(axis, u, v);
        Count(box.AddExtent(Place(world, centre.x, centre.y, centre.z),
                            DiscHalfExtent(world, u, v, r)));
    }

    void Cone(const Zyl3DSimpleConeRep &rep, const Zyl4x4Matrix &world) {
        ++_summary.cones;
        const Point bottom{rep.GetBottom().x, rep.GetBottom().y, rep.GetBottom().z};
        const Point top{rep.GetTop().x, rep.GetTop().y, rep.GetTop().z};
        // Base disc and apex bound the whole cone, so no side points are needed. When top and
        // bottom coincide there is no axis, and y stands in.
        Disc(_cones, world, bottom, UnitOr(top - bottom, Point{0, 1, 0}), rep.GetRadius());
        Count(_cones.Add(Place(world, top.x, top.y, top.z)));
    }

    void Cylinder(const Zyl3DCylinderRep &rep, const Zyl4x4Matrix &world) {
        ++_summary.cylinders;
        const auto *gp = dynamic_cast<const Zyl3DCylinderGP *>(rep.GetGP(0));
        // Without a Zyl3DCylinderGP the cylinder is still counted but adds nothing to the box.
        if (!gp) return;
        float axis[3], second[3], third[3], centre[3], height = 0.0f;
        gp->Get(axis, second, third, height, centre);
        const Point a = UnitOr(Point{axis[0], axis[1], axis[2]}, Point{0, 0, 1});
        // The centre is midway along the axis: height 10 on z around the origin puts the ends at
        // -5 and 5.
        const double half = 0.5 * height;
        const Point bottom{centre[0] - half * a.x, centre[1] - half * a.y, centre[2] - half * a.z};
        const Point top{centre[0] + half * a.x, centre[1] + half * a.y, centre[2] + half * a.z};
        const int radii = rep.GetRadiusCount();
        Disc(_cylinders, world, bottom, a, rep.GetRadius(0));
        // The last radius belongs to the top end; with a single radius the index is 0 and both
        // ends match.
        Disc(_cylinders, world, top, a, rep.GetRadius(radii > 0 ? radii - 1 : 0));
    }

    void Sphere(const Zyl3DSimpleSphereRep &rep, const Zyl4x4Matrix &world) {
        ++_summary.spheres;
        const float *m = world.GetCoefficients();
        const double r = std::fabs(rep.GetRadius());
        double half[3];
        // The half extent on world axis i is r times the length of column i of the axis part:
        // radius 2 with x scaled by 3 gives 6 on x and 2 on the others. The casts make the squares
        // double, where a large float cannot overflow.
        for (int i = 0; i < 3; ++i)
            half[i] = r * std::sqrt(static_cast<double>(m[i]) * m[i] +
                                    static_cast<double>(m[4 + i]) * m[4 + i] +
                                    static_cast<double>(m[8 + i]) * m[8 + i]);
        const ZylMathPointf &c = rep.GetCenter();
        Count(_spheres.AddExtent(Place(world, c.x, c.y, c.z), Point{half[0], half[1], half[2]}));
    }

    bool Line(const Zyl3DLineRep &rep, const Zyl4x4Matrix &world) {
        ++_summary.lineReps;
        const Zyl3DLineGP *gp = rep.GetGP();
        const float *points = gp ? gp->GetPoints() : nullptr;
        if (!points) return true;
        const int count = gp->GetPointCount();
        if (!Spend(count)) return false;
        std::vector<Point> placed;
        placed.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Refused points are kept here too, so that indices still match the source; AddSegment
            // drops the segments they touch.
            placed.push_back(Place(world, points + 3 * static_cast<std::size_t>(i)));
            Count(_lines.Add(placed.back()));
        }
        if constexpr (kBoxOnly) return true;
        const int type = gp->GetLineType();
        // Type 0 takes points in pairs, type 2 closes the chain and other values leave it open: 5
        // points give 2, 5 and 4 segments. Closing needs more than 2 points, or the one segment
        // would be measured twice.
        if (type == 0) {
            for (int i = 0; i + 1 < count; i += 2) AddSegment(placed[i], placed[i + 1]);
        } else {
            for (int i = 0; i + 1 < count; ++i) AddSegment(placed[i], placed[i + 1]);
            if (type == 2 && count > 2) AddSegment(placed.back(), placed[0]);
        }
        return true;
    }

    bool Points(const Zyl3DPointRep &rep, const Zyl4x4Matrix &world) {
        ++_summary.pointReps;
        const Zyl3DMarkerGP *gp = rep.GetGP();
        if (!gp) return true;
        const float *points = gp->GetSeveralPoints() ? gp->GetPoints() : gp->GetPoint();
        if (!points) return true;
        const int count = gp->GetPointCount();
        if (!Spend(count)) return false;
        // Points go into the box of the lines, which is what Finish copies to wireBox.
        for (int i = 0; i < count; ++i)
            Count(_lines.Add(Place(world, points + 3 * static_cast<std::size_t>(i))));
        return true;
    }

    // A segment's length, when both its ends are finite.
    void AddSegment(const Point &a, const Point &b) {
        // Testing the length covers both ends, as a NaN or infinite coordinate carries through to
        // it.
        const double length = ZylLength(b - a);
        if (std::isfinite(length)) _summary.lineLength += length;
    }

    ZylSceneSummary &_summary;
    long long _budget;
    Box _surfaces, _lines, _cones, _cylinders, _spheres;
};

}  // namespace

namespace {

template <bool kBoxOnly>
bool Summarize(const ZylRep *root, ZylSceneSummary &summary, long long budget) {
    summary = ZylSceneSummary();
    SummaryVisitor<kBoxOnly> visitor(summary, budget);
    // A null root counts as a complete walk: the result is true and the summary stays empty.
    const bool complete = ZylWalkRepTree(root, visitor);
    visitor.Finish();
    return complete;
}

}  // namespace

bool ZylSummarizeScene(const ZylRep *root, ZylSceneSummary &summary, long long budget) {
    return Summarize<false>(root, summary, budget);
}

bool ZylSummarizeSceneBox(const ZylRep *root, ZylSceneSummary &summary, long long budget) {
    return Summarize<true>(root, summary, budget);
}
