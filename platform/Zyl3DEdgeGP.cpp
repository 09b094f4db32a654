/*
 * Copies an edge's vertices, filters its offsets, and hands out pointers to both along with the
 * two faces.
 */
#include "Zyl3DEdgeGP.h"

ZYL_IMPLEMENT_CLASS(Zyl3DEdgeGP, ZylGraphicPrimitive)
ZYL_IMPLEMENT_CLASS(Zyl3DInternalSmoothEdgeGP, Zyl3DEdgeGP)

Zyl3DEdgeGP::Zyl3DEdgeGP(Zyl3DBoundingGP *face1, Zyl3DBoundingGP *face2, const float *vertices,
                         int vertexFloatCount, const int *offsets, int offsetCount)
    : _face1(face1), _face2(face2) {
    // Null vertices count as 0 floats, which makes every offset fail the test below.
    const int floatCount = (vertices && vertexFloatCount > 0) ? vertexFloatCount : 0;
    _vertices.assign(vertices, vertices + floatCount);
    if (offsets)
        for (int i = 0; i < offsetCount; ++i)
            if (offsets[i] >= 0 && offsets[i] <= floatCount - 3) _offsets.push_back(offsets[i]);
}

void Zyl3DEdgeGP::GetReadOnly(Zyl3DBoundingGP **face1, Zyl3DBoundingGP **face2,
                              const float **vertices, const int **offsets, int *offsetCount) const {
    if (face1) *face1 = _face1;
    if (face2) *face2 = _face2;
    // Empty lists are reported as null. The pointers stay usable only as long as the edge lives.
    if (vertices) *vertices = _vertices.empty() ? nullptr : _vertices.data();
    if (offsets) *offsets = _offsets.empty() ? nullptr : _offsets.data();
    if (offsetCount) *offsetCount = GetOffsetCount();
}
