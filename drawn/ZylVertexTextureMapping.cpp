/*
 * Finds the texture coordinates a rep's material carries, provided they match its shared vertex
 * buffer.
 */
#include "ZylVertexTextureMapping.h"

#include "ZylGraphicMaterial.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexBuffer.h"

ZYL_IMPLEMENT_CLASS(ZylVertexTextureMapping, ZylMappingOperator)

const ZylVertexTextureMapping *ZylVertexTextureMapping::Of(const ZylSurfacicRep &rep) {
    const ZylGraphicMaterial *material = rep.GetGraphicMaterial();
    const ZylMappingOperator *mapping = material ? material->GetMappingOperator() : nullptr;
    const ZylVertexBuffer *buffer = rep.GetVertexBuffer();
    // The kind check has to come before the static_cast below, which verifies nothing at run time.
    if (!mapping || !buffer || !mapping->IsAKindOf(MetaObject())) return nullptr;
    const auto *own = static_cast<const ZylVertexTextureMapping *>(mapping);
    // Pairs match vertices by index, so 7 pairs for 8 vertices are refused.
    if (own->VertexCount() != static_cast<size_t>(buffer->GetVertexCount())) return nullptr;
    return own;
}
