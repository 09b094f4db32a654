/*
 * Finds the special points whose corners fall in more than one range of polygons, in two passes:
 * each range first marks its points, then lists its polygons that touch a shared one. Ranges meet
 * only in the atomic byte of a point; each fills a list of its own.
 */
#include "ZylFacetCornerRanges.h"

#include <algorithm>

ZylFacetCornerRanges::ZylFacetCornerRanges(const ZylFacetPolygons &polygons,
                                           const std::vector<unsigned char> &state,
                                           unsigned char specialBit,
                                           const ZylFacetParallelism &parallel)
    : _polygonCount(polygons.PolygonCount()),
      _ranges(std::max<std::size_t>(1, std::min<std::size_t>(parallel.workers, MaxRanges))),
      _owner(new std::atomic<unsigned char>[state.size()]()), _shared(_ranges) {
    const int *const corners = polygons.cornerPoint.data();
    const std::vector<int> &starts = polygons.polygonStart;
    // Each range marks the special points of its corners.
    auto mark = [&](std::size_t range) {
        const unsigned char mine = static_cast<unsigned char>(range + 1);
        const int end = starts[RangeBegin(range + 1)];
        for (int c = starts[RangeBegin(range)]; c < end; ++c) {
            const std::size_t point = static_cast<std::size_t>(corners[c]);
            if (!(state[point] & specialBit)) continue;
            std::atomic<unsigned char> &byte = _owner[point];
            unsigned char seen = byte.load(std::memory_order_relaxed);
            // A byte goes from 0 to one range's number to Shared and never back. If ranges 0 and 2
            // meet at a point, one writes its number, say 1, and the other finds neither 0 nor its
            // own 3 and writes Shared. A failed exchange reloads seen, so the choice is made
            // again.
            while (seen != mine && seen != Shared &&
                   !byte.compare_exchange_weak(seen, seen == 0 ? mine : Shared,
                                               std::memory_order_relaxed)) {}
        }
    };
    // Then lists its polygons with a corner at a point that another range
    // marked too.
    auto list = [&](std::size_t range) {
        for (std::size_t p = RangeBegin(range), to = RangeBegin(range + 1); p < to; ++p)
            for (int c = starts[p], end = starts[p + 1]; c < end; ++c)
                if (IsShared(corners[c])) {
                    // Listed once, however many shared corners the polygon has.
                    _shared[range].push_back(static_cast<int>(p));
                    break;
                }
    };
    if (_ranges > 1 && parallel.run) {
        parallel.run(_ranges, mark);
        // Listing needs the finished marks: a range that listed before another had marked could
        // miss a shared point.
        parallel.run(_ranges, list);
    } else {
        for (std::size_t range = 0; range < _ranges; ++range) mark(range);
        for (std::size_t range = 0; range < _ranges; ++range) list(range);
    }
}
