// A face set's own texture coordinates, carried through the facet mapping
// service, which keeps none: the import hands the service this class's
// points and corners in place of the face set's, then asks it for the
// coordinates of the vertices of the rep the service made.
//
// A point whose corners carry one texture coordinate stays as it is; one
// whose corners carry several is split, one point per coordinate (the extra
// points follow the face set's own), so that each point of the list has a
// single coordinate. Each vertex of the rep is then found by its position
// among the points as the service placed them; where points split from one
// share a position, the rep's triangles around the vertex tell which
// polygon, and so which coordinate, it comes from.
//
// Both face set readers use it, VRML 1.0 (TextureCoordinate2 with
// textureCoordIndex) and VRML97 (texCoord with texCoordIndex, after the
// TextureTransform):
//
//   QvFaceSetTextureCoordinates st(points, pointCount, coordIndex, texIndex, count,
//                                  texCoords, texCount);
//   const Zyl4x4Matrix placement = *mapping->GetCurrentMatrix();
//   mapping->StartFacetList(order);
//   mapping->SetPointList(st.PointCount(), st.Points(), 1);
//   ... mapping->AddPolygon(colour, corners, st.CoordIndex() + faceStart, normals, 1);
//   ZylSurfacicRep *rep = mapping->EndFacetList(type);
//   ZylVertexTextureMapping *laid = st.MappingFor(*rep, placement);  // may be null
//   ... CreateTextureMaterial(state, laid)
#ifndef QV_FACE_SET_TEXTURE_COORDINATES_H
#define QV_FACE_SET_TEXTURE_COORDINATES_H

#include "Zyl4x4Matrix.h"

#include <vector>

class ZylSurfacicRep;
class ZylVertexTextureMapping;

class QvFaceSetTextureCoordinates {
public:
    // `points`: pointCount points of 3 floats. `coordIndex`: the face set's
    // `count` corners, -1 ending a face. `texIndex`: per entry of coordIndex
    // the index of its texture coordinate in `texCoords` (texCount pairs);
    // an index outside them, or a list shorter than coordIndex, gives the
    // corner (0, 0).
    QvFaceSetTextureCoordinates(const float *points, int pointCount, const int *coordIndex,
                                const int *texIndex, long texIndexCount, long count,
                                const float *texCoords, int texCount);

    const float *Points() const { return _points.empty() ? nullptr : _points.data(); }
    int PointCount() const { return static_cast<int>(_points.size() / 3); }
    // Parallel to the face set's coordIndex: -1 where it has -1; a corner
    // whose point index is unusable keeps an unusable index.
    const int *CoordIndex() const { return _coordIndex.empty() ? nullptr : _coordIndex.data(); }

    // The coordinates of the vertices of `rep` (made from the points above
    // placed by `placement`), as a new mapping operator (the caller's
    // reference), or null when a vertex matches no point.
    ZylVertexTextureMapping *MappingFor(const ZylSurfacicRep &rep,
                                        const Zyl4x4Matrix &placement) const;

private:
    std::vector<float> _points;      // 3 floats a point
    std::vector<float> _st;          // 2 floats a point
    std::vector<int> _coordIndex;    // the corners on those points
    std::vector<long> _faceOfEntry;  // the face of each coordIndex entry (-1 at separators)
    std::vector<long> _faceStart;    // first coordIndex entry of each face
};

#endif
