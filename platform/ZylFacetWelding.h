// The welding phase of the facet list: every corner gets its vertex, one per
// used point and distinct normal. The vertices of the used points come first,
// in point order, then the further vertices of the points whose corners have
// several normals.
#ifndef ZYL_FACET_WELDING_H
#define ZYL_FACET_WELDING_H

#include "ZylFacetParallelism.h"
#include "ZylFacetPointNormals.h"
#include "ZylFacetPolygons.h"
#include "ZylFacetSmoothing.h"
#include "ZylTrivialArray.h"

#include <vector>

struct ZylFacetVertices {
    ZylFloatArray positions;        // 3 floats a vertex, at its exact size
    ZylFloatArray normals;          // unit, 3 floats a vertex
    std::vector<int> cornerVertex;  // per corner of the polygons
};

// Welds the polygons' corners, smoothing the special points' corners on the
// way. The vertex arrays are made in place, from the polygons' points and the
// gathered sums, and the corner array becomes the corner vertices: those
// three are taken over (left empty); the rest of the polygons is kept.
// With `parallel` (may be null) a large list's normals are made on its
// workers; the vertices are the same for any number of them.
ZylFacetVertices ZylWeldFacetVertices(ZylFacetPolygons &polygons, ZylFacetPointNormals &gathered,
                                      const ZylFacetCrease &crease,
                                      const ZylFacetParallelism *parallel = nullptr);

#endif
