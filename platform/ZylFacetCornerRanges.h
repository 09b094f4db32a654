// The polygons of a facet list cut into consecutive ranges, one a worker,
// and which special points have all their corners in one range: the worker
// of that range alone visits such a point's corners, in polygon order, so
// that per-point work done in that order (a counting sort's cursors) can be
// split over the ranges. The corners of a point shared by several ranges
// are left to the caller's thread, which visits them over the polygons
// listed for each range (those with a corner at a shared point), range
// after range.
#ifndef ZYL_FACET_CORNER_RANGES_H
#define ZYL_FACET_CORNER_RANGES_H

#include "ZylFacetParallelism.h"
#include "ZylFacetPolygons.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class ZylFacetCornerRanges {
public:
    // A point is special when its byte in `state` has `specialBit` set; the
    // state has a byte for every point the corners name.
    ZylFacetCornerRanges(const ZylFacetPolygons &polygons, const std::vector<unsigned char> &state,
                         unsigned char specialBit, const ZylFacetParallelism &parallel);

    std::size_t Ranges() const { return _ranges; }
    // The first polygon of range `range` (Ranges() gives the polygon count).
    std::size_t RangeBegin(std::size_t range) const { return _polygonCount * range / _ranges; }
    // Whether a special point has corners in more than one range.
    bool IsShared(int point) const {
        return _owner[static_cast<std::size_t>(point)].load(std::memory_order_relaxed) == Shared;
    }
    // The polygons of range `range` with a corner at a shared point, in
    // order.
    const std::vector<int> &SharedPolygons(std::size_t range) const { return _shared[range]; }

private:
    // A point's byte: 0 no special corner seen, range + 1, or Shared.
    static constexpr unsigned char Shared = 0xff;
    static constexpr std::size_t MaxRanges = Shared - 1;

    std::size_t _polygonCount;
    std::size_t _ranges;
    std::unique_ptr<std::atomic<unsigned char>[]> _owner;
    std::vector<std::vector<int>> _shared;
};

#endif
