// The first step of the smoothing: every point gathers the sum of the unit
// normals of its faces (over the corners that take a computed normal) and
// marks whether that plain mean will do: every face within half the crease
// angle of the point's first one, and no given normal at the point. A point
// where it will not is special, and the welding smooths its corners face by
// face (ZylFacetSmoother).
//
// A polygon is gathered as it is added (Add), or, in a large list that
// End may spread over several workers, once they are all added (Gather),
// each face normal then made again from its ring: the polygons are split
// into ranges, and a point's sum takes its faces in polygon order all the
// same, so that the sums are the same, bit for bit, either way and for
// every number of workers.
#ifndef ZYL_FACET_POINT_NORMALS_H
#define ZYL_FACET_POINT_NORMALS_H

#include "ZylFacetParallelism.h"
#include "ZylFacetPolygons.h"
#include "ZylFacetSmoothing.h"
#include "ZylTrivialArray.h"

#include <cstdint>
#include <vector>

struct ZylFacetPointNormals {
    enum State : unsigned char { Used = 1, HasFirst = 2, Special = 4 };

    // Per point (the points the tessellator made included): the sum of its
    // faces' unit normals, the first of them (16-bit fractions), and a
    // State.
    ZylFloatArray sum;
    ZylTrivialArray<int16_t> first;  // read only where HasFirst is set
    std::vector<unsigned char> state;

    // The polygons gathered so far (the first ones).
    std::size_t gathered = 0;

    void Clear();
    // Whether gathering `count` polygons over `parallel` (may be null) is
    // worth splitting.
    static bool WorthSplitting(const ZylFacetParallelism *parallel, std::size_t count);
    // Gathers the polygon added last, of Newell normal `normal`, whose
    // corners start at `firstCorner`; every earlier one is gathered.
    void Add(const ZylFacetPolygons &polygons, std::size_t firstCorner, const double normal[3],
             const ZylFacetCrease &crease);
    // Gathers the polygons not gathered yet; `parallel` may be null.
    void Gather(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                const ZylFacetParallelism *parallel);

private:
    // Room for `pointCount` points, the points added zero.
    void Grow(std::size_t pointCount);
    // Gathers corners [begin, end) of a polygon of Newell normal `normal`
    // into the points that `take(point)` says are theirs (a point's corners
    // must be gathered in polygon order).
    template <class Take>
    void GatherCorners(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                       std::size_t begin, std::size_t end, const double normal[3],
                       const Take &take);
    template <class Take>
    void GatherPolygon(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                       std::size_t polygon, const Take &take);
};

#endif
