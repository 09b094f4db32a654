// Stand-in for the host platform's face primitives.
//
// Zyl3DFaceGP: one face of a surfacic rep, with its own vertices and normals
//   (normal float count 0 with a normal array: one normal for the whole face)
//   or indexing a shared vertex buffer.
// Zyl3DPlanarFaceGP: a flat face with one normal for all its vertices.
//
// Arguments follow Zyl3DBoundingGP: connectivity is given as offsets into the
// vertex floats; all arrays are copied.
#ifndef ZYL_3D_FACE_GP_H
#define ZYL_3D_FACE_GP_H

#include "Zyl3DBoundingGP.h"

class Zyl3DFaceGP : public Zyl3DBoundingGP {
    ZYL_DECLARE_CLASS(Zyl3DFaceGP)
public:
    Zyl3DFaceGP(const float *vertices, int vertexFloatCount, const float *normals,
                int normalFloatCount, const int *triangles, int triangleCount, const int *strips,
                int stripCount, const int *stripLengths, const int *fans, int fanCount,
                const int *fanLengths, const float *textureCoords = nullptr,
                int textureDimension = 0, int storageFlags = 0);
    // A face on a shared vertex buffer (which gets one more reference).
    Zyl3DFaceGP(ZylVertexBuffer *shared, const int *triangles, int triangleCount, const int *strips,
                int stripCount, const int *stripLengths, const int *fans, int fanCount,
                const int *fanLengths, int storageFlags = 0);
    // The same, taking over its isolated triangles and fans (offsets as
    // above) instead of copying them; the bounding sphere, when both values
    // are given, is not computed again.
    Zyl3DFaceGP(ZylVertexBuffer *shared, std::vector<int> &&triangles, std::vector<int> &&fans,
                std::vector<int> &&fanLengths, const ZylMathPointf *boundingCentre = nullptr,
                const float *boundingRadius = nullptr);

protected:
    Zyl3DFaceGP() = default;
    ~Zyl3DFaceGP() override = default;
};

class Zyl3DPlanarFaceGP : public Zyl3DFaceGP {
    ZYL_DECLARE_CLASS(Zyl3DPlanarFaceGP)
public:
    // `normal`: the face's 3 floats; when null it is computed from the
    // vertices (Newell's method, unit length). `textureDimension` is the
    // number of floats per texture coordinate (3 in the import),
    // `storageFlags` is kept for the reader (21 in the import). The bounding
    // sphere is computed from the vertices unless both of its values are given.
    Zyl3DPlanarFaceGP(const float *vertices, int vertexFloatCount, const float *normal,
                      const int *triangles, int triangleCount, const int *strips, int stripCount,
                      const int *stripLengths, const int *fans, int fanCount, const int *fanLengths,
                      const float *textureCoords, int textureDimension, int storageFlags,
                      const ZylMathPointf *boundingCentre, const float *boundingRadius);
    // A planar face on a shared vertex buffer, with its own normal.
    Zyl3DPlanarFaceGP(ZylVertexBuffer *shared, const float normal[3], const int *triangles,
                      int triangleCount, const int *strips, int stripCount, const int *stripLengths,
                      const int *fans, int fanCount, const int *fanLengths, int storageFlags = 0);

protected:
    ~Zyl3DPlanarFaceGP() override = default;
};

#endif
