// Stand-in for the host platform's bounded surface primitive: the common base
// of face GPs. It holds one face's tessellation: a vertex array and a normal
// array (3 floats each per vertex) plus three kinds of connectivity given as
// offsets into the vertex floats (multiples of 3): isolated triangles (3
// offsets each), triangle strips and triangle fans (offsets one after the
// other, with one length per strip or fan). The vertices may be the face's own
// copy or a surfacic rep's shared vertex buffer.
//
// The data is checked when the face is built: counts below 0 count as 0, and
// a triangle, strip or fan that names an offset outside the vertex array (or
// outside the normal array when normals are given per vertex) is dropped
// whole, so that every offset a reader gets is usable on both arrays.
//
// A face also keeps a bounding sphere, given or computed from its vertices.
#ifndef ZYL_3D_BOUNDING_GP_H
#define ZYL_3D_BOUNDING_GP_H

#include "ZylGraphicPrimitive.h"
#include "ZylMathVector.h"

#include <vector>

class ZylVertexBuffer;

class Zyl3DBoundingGP : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(Zyl3DBoundingGP)
public:
    // Read access to the face. Every output may be null (not wanted). The
    // normal float count is 0 when the face has one normal for all vertices
    // (then `normals` points at that one normal). The arrays stay valid until
    // Clear or the end of the face; readers hand them back with Clear.
    virtual void GetReadOnly(int *storageFlags, const float **vertices, int *vertexFloatCount,
                             const float **normals, int *normalFloatCount, const int **triangles,
                             int *triangleCount, const int **strips, int *stripCount,
                             const int **stripLengths, const int **fans, int *fanCount,
                             const int **fanLengths, const float **textureCoords = nullptr,
                             int *textureDimension = nullptr,
                             int *textureFloatCount = nullptr) const;
    // Hands back what GetReadOnly gave: the outputs are cleared (pointers
    // null, counts 0). A primitive that made the arrays for the reader frees
    // them here.
    virtual void Clear(int *storageFlags, const float **vertices, int *vertexFloatCount,
                       const float **normals, int *normalFloatCount, const int **triangles,
                       int *triangleCount, const int **strips, int *stripCount,
                       const int **stripLengths, const int **fans, int *fanCount,
                       const int **fanLengths, const float **textureCoords = nullptr,
                       int *textureDimension = nullptr, int *textureFloatCount = nullptr) const;

    // Direct access to the checked data.
    int GetVertexFloatCount() const { return _vertexFloatCount; }
    int GetNormalFloatCount() const { return _singleNormal ? 0 : _normalFloatCount; }
    int GetTriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    int GetStripCount() const { return static_cast<int>(_stripLengths.size()); }
    int GetFanCount() const { return static_cast<int>(_fanLengths.size()); }
    // The number of triangles the strips, fans and isolated triangles make.
    int CountTriangles() const;
    ZylVertexBuffer *GetSharedVertexBuffer() const { return _shared; }

    const ZylMathPointf &GetBoundingCenter() const { return _boundingCentre; }
    float GetBoundingRadius() const { return _boundingRadius; }

protected:
    Zyl3DBoundingGP() = default;
    ~Zyl3DBoundingGP() override;

    // Sets the face data. With `shared` non-null the vertices and normals are
    // the buffer's (one reference is taken) and `vertices`/`normals` are not
    // read, except that a single normal is still the face's own. With
    // `singleNormal` the first 3 floats of `normals` are the face's one normal.
    void SetFaceData(ZylVertexBuffer *shared, const float *vertices, int vertexFloatCount,
                     const float *normals, int normalFloatCount, bool singleNormal,
                     const int *triangles, int triangleCount, const int *strips, int stripCount,
                     const int *stripLengths, const int *fans, int fanCount, const int *fanLengths,
                     const float *textureCoords, int textureDimension, int storageFlags,
                     const ZylMathPointf *boundingCentre, const float *boundingRadius);

    // The same for a face on a shared vertex buffer, taking its connectivity
    // arrays over instead of copying them (for builders of large faces): an
    // isolated triangle (3 offsets each) or a fan that names an unusable
    // offset is dropped, and a fan length below 0 counts as 0. The bounding
    // sphere is computed from the buffer unless both of its values are given
    // (the faces of one buffer share it).
    void TakeSharedFaceData(ZylVertexBuffer *shared, std::vector<int> &&triangles,
                            std::vector<int> &&fans, std::vector<int> &&fanLengths,
                            const ZylMathPointf *boundingCentre, const float *boundingRadius);

    const float *VertexData() const;
    const float *NormalData() const;
    const std::vector<int> &TriangleOffsets() const { return _triangles; }
    const std::vector<int> &StripOffsets() const { return _strips; }
    const std::vector<int> &StripLengths() const { return _stripLengths; }
    const std::vector<int> &FanOffsets() const { return _fans; }
    const std::vector<int> &FanLengths() const { return _fanLengths; }

private:
    bool IsUsableOffset(int offset) const;
    void ComputeBounds();

    ZylVertexBuffer *_shared = nullptr;
    std::vector<float> _vertices, _normals, _textureCoords;
    int _vertexFloatCount = 0, _normalFloatCount = 0;
    bool _singleNormal = false;
    std::vector<int> _triangles, _strips, _stripLengths, _fans, _fanLengths;
    int _textureDimension = 0;
    int _storageFlags = 0;
    ZylMathPointf _boundingCentre;
    float _boundingRadius = 0.0f;
};

#endif
