#include "ZylGraphicPrimitive.h"
#include "ZylVertexBuffer.h"

#include <utility>

ZYL_IMPLEMENT_CLASS(ZylGraphicPrimitive, ZylBaseUnknown)
ZYL_IMPLEMENT_CLASS(ZylVertexBuffer, ZylBaseUnknown)

ZylVertexBuffer::ZylVertexBuffer(const float *vertices, int vertexCount, const float *normals,
                                 int normalCount) {
    if (vertices && vertexCount > 0)
        _vertices.assign(vertices, vertices + 3 * static_cast<long>(vertexCount));
    if (normals && normalCount > 0)
        _normals.assign(normals, normals + 3 * static_cast<long>(normalCount));
}

ZylVertexBuffer::ZylVertexBuffer(std::vector<float> &&vertices, std::vector<float> &&normals)
    : _vertices(std::move(vertices)), _normals(std::move(normals)) {
    _vertices.resize(_vertices.size() / 3 * 3);
    _normals.resize(_normals.size() / 3 * 3);
}
