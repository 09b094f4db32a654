#include "ZylFacetPointNormals.h"

#include "ZylFacetCornerRanges.h"
#include "ZylFacetVector.h"

#include <cstring>

namespace {

// A point's first face normal is kept as 16-bit fractions; the test against
// it allows for their rounding (at most 2^-16 a component).
constexpr float FirstFaceScale = 32767.0f;
constexpr double FirstFaceMargin = 1e-4;
// Fewer polygons than this are not worth splitting over threads.
constexpr std::size_t ParallelPolygonsLeast = 16384;

}  // namespace

void ZylFacetPointNormals::Clear() {
    gathered = 0;
    state.clear();
    sum.Clear();
    first.Clear();
}

template <class Take>
void ZylFacetPointNormals::GatherCorners(const ZylFacetPolygons &polygons,
                                         const ZylFacetCrease &crease, std::size_t begin,
                                         std::size_t end, const double normal[3],
                                         const Take &take) {
    // The first face is kept to 16 bits a component: it only decides whether
    // the plain sum will do, with a margin for the rounding, and the sum
    // itself is exact.
    float unit[3];
    const bool facing = polygons.FaceNormal(normal, unit);
    int16_t rounded[3];
    for (int k = 0; k < 3; ++k)
        rounded[k] = static_cast<int16_t>(unit[k] * FirstFaceScale + (unit[k] < 0 ? -0.5f : 0.5f));
    // The arrays are read through locals: a store to a state byte may alias
    // anything, and would have the members read again at every corner.
    unsigned char *const states = state.data();
    float *const sums = sum.Data();
    int16_t *const firsts = first.Data();
    const int *const cornerPoint = polygons.cornerPoint.data();
    const int *const cornerNormal =
        polygons.anyGivenNormal ? polygons.cornerNormal.data() : nullptr;
    const double nearFirst = crease.cosHalfCrease + FirstFaceMargin;
    for (std::size_t c = begin; c < end; ++c) {
        const std::size_t i = static_cast<std::size_t>(cornerPoint[c]);
        if (!take(i)) continue;
        unsigned char &pointState = states[i];
        pointState |= Used;
        if (cornerNormal && cornerNormal[c] >= 0) {
            pointState |= Special;
            continue;
        }
        if (!facing) continue;  // a degenerate face leans nowhere
        float *pointSum = &sums[3 * i];
        int16_t *firstFace = &firsts[3 * i];
        for (int k = 0; k < 3; ++k) pointSum[k] += unit[k];
        if (!(pointState & HasFirst)) {
            std::memcpy(firstFace, rounded, sizeof rounded);
            pointState |= HasFirst;
        } else if (std::memcmp(firstFace, rounded, sizeof rounded) != 0) {
            const double dot = (double(unit[0]) * firstFace[0] + double(unit[1]) * firstFace[1] +
                                double(unit[2]) * firstFace[2]) /
                               FirstFaceScale;
            if (!(dot > nearFirst)) pointState |= Special;
        }
    }
}

template <class Take>
void ZylFacetPointNormals::GatherPolygon(const ZylFacetPolygons &polygons,
                                         const ZylFacetCrease &crease, std::size_t polygon,
                                         const Take &take) {
    const std::size_t begin = static_cast<std::size_t>(polygons.polygonStart[polygon]);
    double normal[3];
    polygons.NewellNormal(&polygons.cornerPoint[begin], polygons.RingSize(polygon), normal);
    GatherCorners(polygons, crease, begin,
                  static_cast<std::size_t>(polygons.polygonStart[polygon + 1]), normal, take);
}

bool ZylFacetPointNormals::WorthSplitting(const ZylFacetParallelism *parallel, std::size_t count) {
    return parallel && parallel->workers > 1 && parallel->run && count >= ParallelPolygonsLeast;
}

void ZylFacetPointNormals::Grow(std::size_t pointCount) {
    if (state.size() >= pointCount) return;
    state.resize(pointCount, 0);
    // Zeroed by writing, not taken zeroed from calloc: the gathering reads
    // each sum before it adds to it, and a fresh page read first is the
    // shared zero page, whose copy on the first write flushes the page
    // tables of every thread of the process.
    const std::size_t had = sum.Size();
    sum.Resize(3 * pointCount);
    std::memset(sum.Data() + had, 0, (3 * pointCount - had) * sizeof(float));
    first.Resize(3 * pointCount);  // set with HasFirst
}

void ZylFacetPointNormals::Add(const ZylFacetPolygons &polygons, std::size_t firstCorner,
                               const double normal[3], const ZylFacetCrease &crease) {
    Grow(polygons.PointCount());  // with the points made
    GatherCorners(polygons, crease, firstCorner, polygons.cornerPoint.size(), normal,
                  [](std::size_t) { return true; });
    ++gathered;
}

void ZylFacetPointNormals::Gather(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                                  const ZylFacetParallelism *parallel) {
    const std::size_t pointCount = polygons.PointCount();
    const std::size_t from = gathered, polygonCount = polygons.PolygonCount() - from;
    Grow(pointCount);
    gathered += polygonCount;
    // The polygons in consecutive ranges, over the workers when worth it:
    // each range gathers the points whose corners are all its own; the
    // points ranges share are gathered afterwards over the polygons that
    // have one, so that every point takes its faces in polygon order.
    const ZylFacetCornerRanges ranges(
        polygons, from, pointCount, [](int) { return true; },
        WorthSplitting(parallel, polygonCount) ? parallel : nullptr);
    ranges.Run([&](std::size_t range) {
        const auto own = [&ranges](std::size_t i) { return !ranges.IsShared(static_cast<int>(i)); };
        for (std::size_t p = ranges.RangeBegin(range), to = ranges.RangeBegin(range + 1); p < to;
             ++p)
            GatherPolygon(polygons, crease, p, own);
    });
    const auto shared = [&ranges](std::size_t i) { return ranges.IsShared(static_cast<int>(i)); };
    for (std::size_t range = 0; range < ranges.Ranges(); ++range)
        for (int p : ranges.SharedPolygons(range))
            GatherPolygon(polygons, crease, static_cast<std::size_t>(p), shared);
}
