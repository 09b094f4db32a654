#include "QvTextureMaterial.h"

#include "QvMessageCollector.h"
#include "QvTexture2.h"
#include "QvTextureLibrary.h"
#include "QvTraversalState.h"
#include "ZylGraphicMaterial.h"
#include "ZylMappingOperator.h"
#include "ZylRep.h"
#include "ZylTexturePixelImage.h"

#include <string>

ZylGraphicMaterial *CreateTextureMaterial(QvTraversalState *state, ZylMappingOperator *mapping) {
    const QvTexture2 *node =
        state ? dynamic_cast<const QvTexture2 *>(state->getTopNode(QvStackTexture2)) : nullptr;
    ZylTexturePixelImage *texture = nullptr;
    if (node && state->textures) {
        QvTextureLibrary::Place where;
        if (state->messages) where.file = state->messages->File();
        where.line = node->lineNumber;
        texture = state->textures->InlineTexture(node->image, where);
        const char *name = node->filename.value.getString();
        if (!texture && name)
            texture = state->textures->FileTexture(name, state->importFolder, where);
    }
    if (texture && texture->IsEmpty()) {
        texture->Release();
        texture = nullptr;
    }
    if (!texture) {
        if (mapping) mapping->Release();
        return nullptr;
    }
    ZylGraphicMaterial *material = new ZylGraphicMaterial();
    material->SetTextureImage(texture);
    material->SetTextureWrapping(0, node->wrapS.value == QvTexture2::CLAMP ? 0 : 1);
    material->SetTextureWrapping(1, node->wrapT.value == QvTexture2::CLAMP ? 0 : 1);
    material->SetMappingOperator(mapping ? mapping : new ZylMappingOperator());
    material->SetMaterialPropertiesActivation(1);
    return material;
}

void ApplyTextureMaterial(ZylRep &rep, QvTraversalState *state) {
    if (ZylGraphicMaterial *material = CreateTextureMaterial(state))
        rep.SetGraphicMaterial(material);
}
