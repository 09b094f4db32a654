// Stand-in for the host platform's edge primitives: the boundary between two
// faces, as an open polyline through vertices of a vertex array.
//
// Zyl3DEdgeGP: a sharp edge, drawn when edges are shown.
// Zyl3DInternalSmoothEdgeGP: an edge inside a smooth surface (never drawn).
//
// The two faces are not referenced (the edge lives in the same rep as its
// faces). The vertices are copied; offsets into them that do not name a whole
// vertex are dropped when the edge is built.
#ifndef ZYL_3D_EDGE_GP_H
#define ZYL_3D_EDGE_GP_H

#include "ZylGraphicPrimitive.h"

#include <vector>

class Zyl3DBoundingGP;

class Zyl3DEdgeGP : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(Zyl3DEdgeGP)
public:
    Zyl3DEdgeGP(Zyl3DBoundingGP *face1, Zyl3DBoundingGP *face2, const float *vertices,
                int vertexFloatCount, const int *offsets, int offsetCount);

    // Every output may be null. The arrays are the edge's own.
    void GetReadOnly(Zyl3DBoundingGP **face1, Zyl3DBoundingGP **face2, const float **vertices,
                     const int **offsets, int *offsetCount) const;
    int GetOffsetCount() const { return static_cast<int>(_offsets.size()); }

protected:
    ~Zyl3DEdgeGP() override = default;

private:
    Zyl3DBoundingGP *_face1;
    Zyl3DBoundingGP *_face2;
    std::vector<float> _vertices;
    std::vector<int> _offsets;
};

class Zyl3DInternalSmoothEdgeGP : public Zyl3DEdgeGP {
    ZYL_DECLARE_CLASS(Zyl3DInternalSmoothEdgeGP)
public:
    using Zyl3DEdgeGP::Zyl3DEdgeGP;

protected:
    ~Zyl3DInternalSmoothEdgeGP() override = default;
};

#endif
