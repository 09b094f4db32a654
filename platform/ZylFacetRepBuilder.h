// The last phase of the facet list: the surfacic rep over one vertex buffer,
// one face per colour group (fans for the polygons taken as fans, isolated
// triangles for the tessellated ones), each with its attribute set.
#ifndef ZYL_FACET_REP_BUILDER_H
#define ZYL_FACET_REP_BUILDER_H

#include "ZylFacetColourGroups.h"
#include "ZylFacetParallelism.h"
#include "ZylFacetPolygons.h"
#include "ZylFacetWelding.h"

class ZylSurfacicRep;

// Builds the rep (the caller owns it), or null when no face has a triangle.
// The vertices are taken over; with a single colour group the face takes
// the corner vertices and the polygons' starts over as its fans and fan
// lengths, so both are left in an unspecified state. The faces' shared
// bounding sphere is found over `parallel` (may be null).
ZylSurfacicRep *ZylBuildFacetRep(ZylFacetVertices &&vertices, ZylFacetPolygons &polygons,
                                 const ZylFacetColourGroups &colours, int objectType,
                                 const ZylFacetParallelism *parallel = nullptr);

#endif
