// Stand-in for the host platform's shared vertex buffer: the vertices and
// normals of a surfacic rep that all its faces index (3 floats per vertex and
// per normal). Reference counted: the rep and each face built on it hold one
// reference.
#ifndef ZYL_VERTEX_BUFFER_H
#define ZYL_VERTEX_BUFFER_H

#include "ZylBaseUnknown.h"

#include <vector>

class ZylVertexBuffer : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylVertexBuffer)
public:
    // Copies `vertexCount` vertices and `normalCount` normals; a null array or
    // a negative count gives none.
    ZylVertexBuffer(const float *vertices, int vertexCount, const float *normals, int normalCount);
    // Takes the arrays over (3 floats per vertex and per normal; a partial
    // last triple is dropped), for builders that made them to this size.
    ZylVertexBuffer(std::vector<float> &&vertices, std::vector<float> &&normals);
    ZylVertexBuffer(const ZylVertexBuffer &) = delete;
    ZylVertexBuffer &operator=(const ZylVertexBuffer &) = delete;

    // Null when empty.
    const float *GetVertices() const { return _vertices.empty() ? nullptr : _vertices.data(); }
    int GetVertexCount() const { return static_cast<int>(_vertices.size() / 3); }
    const float *GetNormals() const { return _normals.empty() ? nullptr : _normals.data(); }
    int GetNormalCount() const { return static_cast<int>(_normals.size() / 3); }

protected:
    ~ZylVertexBuffer() override = default;

private:
    std::vector<float> _vertices;
    std::vector<float> _normals;
};

#endif
