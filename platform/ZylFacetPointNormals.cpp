#include "ZylFacetPointNormals.h"

#include "ZylFacetVector.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace {

// A point's first face normal is kept as 16-bit fractions; the test against
// it allows for their rounding (at most 2^-16 a component).
constexpr float FirstFaceScale = 32767.0f;
constexpr double FirstFaceMargin = 1e-4;
// Fewer polygons than this are not worth splitting over threads.
constexpr std::size_t ParallelPolygonsLeast = 16384;
// Ranges are numbered 1..MaxRanges in a byte per point (0: no range yet).
constexpr std::size_t MaxRanges = 255;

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
    if (!WorthSplitting(parallel, polygonCount)) {
        for (std::size_t p = from; p < from + polygonCount; ++p)
            GatherPolygon(polygons, crease, p, [](std::size_t) { return true; });
        return;
    }

    // The polygons in consecutive ranges. Each point belongs to the first
    // range that has a corner at it; each range gathers its own points, on
    // its worker, and notes its polygons with a corner at a point of an
    // earlier range; those corners are gathered afterwards, range after
    // range, so that every point takes its faces in polygon order.
    const std::size_t ranges = std::min<std::size_t>(parallel->workers, MaxRanges);
    auto rangeBegin = [&](std::size_t r) { return from + polygonCount * r / ranges; };
    const std::unique_ptr<std::atomic<unsigned char>[]> owner(
        new std::atomic<unsigned char>[pointCount]());
    const int *const cornerPoint = polygons.cornerPoint.data();
    parallel->run(ranges, [&](std::size_t r) {
        const unsigned char mine = static_cast<unsigned char>(r + 1);
        const int begin = polygons.polygonStart[rangeBegin(r)];
        const int end = polygons.polygonStart[rangeBegin(r + 1)];
        for (int c = begin; c < end; ++c) {
            std::atomic<unsigned char> &o = owner[static_cast<std::size_t>(cornerPoint[c])];
            unsigned char seen = o.load(std::memory_order_relaxed);
            while ((seen == 0 || seen > mine) &&
                   !o.compare_exchange_weak(seen, mine, std::memory_order_relaxed)) {}
        }
    });
    std::vector<std::vector<int>> later(ranges);
    parallel->run(ranges, [&](std::size_t r) {
        const unsigned char mine = static_cast<unsigned char>(r + 1);
        auto ownPoint = [&](std::size_t i) {
            return owner[i].load(std::memory_order_relaxed) == mine;
        };
        for (std::size_t p = rangeBegin(r), to = rangeBegin(r + 1); p < to; ++p) {
            GatherPolygon(polygons, crease, p, ownPoint);
            const int begin = polygons.polygonStart[p], end = polygons.polygonStart[p + 1];
            for (int c = begin; c < end; ++c)
                if (owner[static_cast<std::size_t>(cornerPoint[c])].load(
                        std::memory_order_relaxed) != mine) {
                    later[r].push_back(static_cast<int>(p));
                    break;
                }
        }
    });
    for (std::size_t r = 1; r < ranges; ++r) {
        const unsigned char mine = static_cast<unsigned char>(r + 1);
        auto earlierPoint = [&](std::size_t i) {
            return owner[i].load(std::memory_order_relaxed) < mine;
        };
        for (int p : later[r])
            GatherPolygon(polygons, crease, static_cast<std::size_t>(p), earlierPoint);
    }
}
