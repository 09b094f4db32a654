// The first step of the smoothing: every point gathers the sum of the unit
// normals of its faces (over the corners that take a computed normal) and
// marks whether that plain mean will do: every face within half the crease
// angle of the point's first one, and no given normal at the point. A point
// where it will not is special, and the welding smooths its corners face by
// face (ZylFacetSmoother).
//
// The polygons are gathered once they are all added, in polygon order, each
// face normal made again from its ring; over several workers the polygons
// are split into ranges, and a point's sum takes its faces in polygon order
// all the same, so that the sums are the same, bit for bit, for every
// number of workers.
#ifndef ZYL_FACET_POINT_NORMALS_H
#define ZYL_FACET_POINT_NORMALS_H

#include "ZylFacetParallelism.h"
#include "ZylFacetPolygons.h"
#include "ZylFacetSmoothing.h"
#include "ZylFloatArray.h"

#include <cstdint>
#include <vector>

struct ZylFacetPointNormals {
    enum State : unsigned char { Used = 1, HasFirst = 2, Special = 4 };

    // Per point (the points the tessellator made included): the sum of its
    // faces' unit normals, the first of them (16-bit fractions), and a
    // State.
    ZylFloatArray sum;
    std::vector<int16_t> first;
    std::vector<unsigned char> state;

    void Clear();
    // Gathers every polygon, as said above; `parallel` may be null.
    void Gather(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                const ZylFacetParallelism *parallel);

private:
    // Gathers polygons [from, to) into the points that `take(point)` says
    // are theirs (a point's corners must be gathered in polygon order).
    template <class Take>
    void GatherPolygons(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                        std::size_t from, std::size_t to, const Take &take);
    template <class Take>
    void GatherPolygon(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                       std::size_t polygon, const Take &take);
};

#endif
