/*
 * Defines the vertex buffer's constructors, which keep coordinates as flat arrays of three floats
 * per vertex or normal.
 */
#include "ZylGraphicPrimitive.h"
#include "ZylVertexBuffer.h"

#include <utility>

ZYL_IMPLEMENT_CLASS(ZylGraphicPrimitive, ZylBaseUnknown)
ZYL_IMPLEMENT_CLASS(ZylVertexBuffer, ZylBaseUnknown)

ZylVertexBuffer::ZylVertexBuffer(const float *vertices, int vertexCount, const float *normals,
                                 int normalCount) {
    // A null pointer or a count below 1 leaves the array as default-constructed.
    if (vertices && vertexCount > 0)
        _vertices = ZylFloatArray(vertices, 3 * static_cast<std::size_t>(vertexCount));
    if (normals && normalCount > 0)
        _normals = ZylFloatArray(normals, 3 * static_cast<std::size_t>(normalCount));
}

ZylVertexBuffer::ZylVertexBuffer(ZylFloatArray &&vertices, ZylFloatArray &&normals)
    : _vertices(std::move(vertices)), _normals(std::move(normals)) {
    // Integer division drops an incomplete last triple: 8 floats become 8 / 3 * 3 = 6.
    _vertices.Resize(_vertices.Size() / 3 * 3);
    _normals.Resize(_normals.Size() / 3 * 3);
}
