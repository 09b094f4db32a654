// One surfacic rep being assembled by the facet mapping service from the
// polygons of a face set: points and normals in the face set's own space,
// placed by the matrix in force when the list was started.
//
// This version only checks and keeps what it is given and makes no rep (End
// returns null): the tessellating facet list replaces it as a whole, with
// the same interface.
#ifndef ZYL_FACET_LIST_H
#define ZYL_FACET_LIST_H

#include "Zyl4x4Matrix.h"

#include <vector>

class ZylSurfacicRep;

struct ZylRGBA {
    unsigned char r, g, b, a;
};

class ZylFacetList {
public:
    // vertexOrder 0 unknown (kept), 1 counter-clockwise, 2 clockwise (reversed).
    ZylFacetList(int vertexOrder, float creaseAngle, const Zyl4x4Matrix &placement);

    void SetPointList(int count, const float *xyz);
    void SetNormalList(int count, const float *xyz);
    // Returns 1 when the polygon was kept, 0 when it was refused (fewer than
    // three vertices or an index outside the lists).
    int AddPolygon(ZylRGBA colour, int vertexCount, const int *coordIndices,
                   const int *normalIndices);
    // Null when no triangle was made.
    ZylSurfacicRep *End(int objectType);

private:
    std::vector<float> _points, _normals;
};

#endif
