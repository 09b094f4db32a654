// The polygons of a facet list (from a first one on) cut into consecutive
// ranges, one a worker, and which of the points a predicate marks have all
// their corners in one range: the worker of that range alone visits such a
// point's corners, in polygon order, so that per-point work done in that
// order (sums, a counting sort's cursors) can be split over the ranges. The
// corners of a marked point shared by several ranges are left to the
// caller's thread, which visits them over the polygons listed for each
// range (those with a corner at a shared point), range after range. Without
// workers there is one range, which shares nothing.
#ifndef ZYL_FACET_CORNER_RANGES_H
#define ZYL_FACET_CORNER_RANGES_H

#include "ZylFacetParallelism.h"
#include "ZylFacetPolygons.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class ZylFacetCornerRanges {
public:
    // `marks(point)` says whether a point is of interest; the points the
    // corners name are below `pointCount`. `parallel` may be null.
    template <class Marks>
    ZylFacetCornerRanges(const ZylFacetPolygons &polygons, std::size_t firstPolygon,
                         std::size_t pointCount, const Marks &marks,
                         const ZylFacetParallelism *parallel);

    std::size_t Ranges() const { return _ranges; }
    // The first polygon of range `range` (Ranges() gives the polygon count).
    std::size_t RangeBegin(std::size_t range) const {
        return _firstPolygon + (_polygonCount - _firstPolygon) * range / _ranges;
    }
    // Calls task(range) for every range, over the workers when there are
    // several.
    template <class Task>
    void Run(const Task &task) const {
        if (_ranges > 1)
            _parallel->run(_ranges, task);
        else
            task(std::size_t(0));
    }
    // Whether a marked point has corners in more than one range.
    bool IsShared(int point) const {
        return _owner &&
               _owner[static_cast<std::size_t>(point)].load(std::memory_order_relaxed) == Shared;
    }
    // The polygons of range `range` with a corner at a shared point, in
    // order.
    const std::vector<int> &SharedPolygons(std::size_t range) const { return _shared[range]; }

private:
    // A point's byte: 0 no marked corner seen, range + 1, or Shared.
    static constexpr unsigned char Shared = 0xff;
    static constexpr std::size_t MaxRanges = Shared - 1;

    const ZylFacetParallelism *_parallel;
    std::size_t _firstPolygon, _polygonCount, _ranges;
    std::unique_ptr<std::atomic<unsigned char>[]> _owner;
    std::vector<std::vector<int>> _shared;
};

template <class Marks>
ZylFacetCornerRanges::ZylFacetCornerRanges(const ZylFacetPolygons &polygons,
                                           std::size_t firstPolygon, std::size_t pointCount,
                                           const Marks &marks, const ZylFacetParallelism *parallel)
    : _parallel(parallel), _firstPolygon(firstPolygon), _polygonCount(polygons.PolygonCount()),
      _ranges(parallel && parallel->workers > 1 && parallel->run
                  ? std::min<std::size_t>(parallel->workers, MaxRanges)
                  : 1),
      _shared(_ranges) {
    if (_ranges == 1) return;
    _owner.reset(new std::atomic<unsigned char>[pointCount]());
    const int *const corners = polygons.cornerPoint.data();
    const std::vector<int> &starts = polygons.polygonStart;
    // Each range marks the points of its corners...
    _parallel->run(_ranges, [&](std::size_t range) {
        const unsigned char mine = static_cast<unsigned char>(range + 1);
        const int end = starts[RangeBegin(range + 1)];
        for (int c = starts[RangeBegin(range)]; c < end; ++c) {
            if (!marks(corners[c])) continue;
            std::atomic<unsigned char> &byte = _owner[static_cast<std::size_t>(corners[c])];
            unsigned char seen = byte.load(std::memory_order_relaxed);
            while (seen != mine && seen != Shared &&
                   !byte.compare_exchange_weak(seen, seen == 0 ? mine : Shared,
                                               std::memory_order_relaxed)) {}
        }
    });
    // ...then lists its polygons with a corner at a point that another
    // range marked too.
    _parallel->run(_ranges, [&](std::size_t range) {
        for (std::size_t p = RangeBegin(range), to = RangeBegin(range + 1); p < to; ++p)
            for (int c = starts[p], end = starts[p + 1]; c < end; ++c)
                if (IsShared(corners[c])) {
                    _shared[range].push_back(static_cast<int>(p));
                    break;
                }
    });
}

#endif
