#include "ZylGraphicPrimitive.h"
#include "ZylVertexBuffer.h"

ZYL_IMPLEMENT_CLASS(ZylGraphicPrimitive, ZylBaseUnknown)
ZYL_IMPLEMENT_CLASS(ZylVertexBuffer, ZylBaseUnknown)

ZylVertexBuffer::ZylVertexBuffer(const float *vertices, int vertexCount, const float *normals,
                                 int normalCount) {
    if (vertices && vertexCount > 0)
        _vertices.assign(vertices, vertices + 3 * static_cast<long>(vertexCount));
    if (normals && normalCount > 0)
        _normals.assign(normals, normals + 3 * static_cast<long>(normalCount));
}
