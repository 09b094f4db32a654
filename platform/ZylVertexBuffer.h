// Stand-in for the host platform's shared vertex buffer: the vertices and
// normals of a surfacic rep that all its faces index (3 floats per vertex and
// per normal). Reference counted: the rep and each face built on it hold one
// reference.
#ifndef ZYL_VERTEX_BUFFER_H
#define ZYL_VERTEX_BUFFER_H

#include "ZylBaseUnknown.h"
#include "ZylTrivialArray.h"

class ZylVertexBuffer : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylVertexBuffer)
public:
    // Copies `vertexCount` vertices and `normalCount` normals; a null array or
    // a negative count gives none.
    ZylVertexBuffer(const float *vertices, int vertexCount, const float *normals, int normalCount);
    // Takes the arrays over (3 floats per vertex and per normal; a partial
    // last triple is dropped), for builders that made them in place.
    ZylVertexBuffer(ZylFloatArray &&vertices, ZylFloatArray &&normals);
    ZylVertexBuffer(const ZylVertexBuffer &) = delete;
    ZylVertexBuffer &operator=(const ZylVertexBuffer &) = delete;

    // Null when empty.
    const float *GetVertices() const { return _vertices.Empty() ? nullptr : _vertices.Data(); }
    int GetVertexCount() const { return static_cast<int>(_vertices.Size() / 3); }
    const float *GetNormals() const { return _normals.Empty() ? nullptr : _normals.Data(); }
    int GetNormalCount() const { return static_cast<int>(_normals.Size() / 3); }

protected:
    ~ZylVertexBuffer() override = default;

private:
    ZylFloatArray _vertices;
    ZylFloatArray _normals;
};

#endif
