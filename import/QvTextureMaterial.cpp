#include "QvTextureMaterial.h"

#include "QvPathConfinement.h"
#include "QvTexture2.h"
#include "QvTraversalState.h"
#include "ZylGraphicMaterial.h"
#include "ZylJPEGReader.h"
#include "ZylMappingOperator.h"
#include "ZylPixelImage.h"
#include "ZylRep.h"
#include "ZylTexturePixelImage.h"

#include <filesystem>
#include <string>

namespace {

// The texture of the node's inline pixels, or null when it holds none.
ZylTexturePixelImage *InlineTexture(const QvSFImage &image) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || image.components < 1 ||
        image.components > 4)
        return nullptr;
    return new ZylTexturePixelImage(image.width, image.height, image.components - 1, image.pixels);
}

// The JPEG file at path, when the import may read it there (an inline root
// confines texture files as it does inlined ones).
ZylPixelImage *ReadConfinedJPEG(const std::string &path) {
    if (!QvMayReadUnderInlineRoot(path)) return nullptr;
    return ReadJPEGPixelImage(ZylUnicodeString(path), 0);
}

// The JPEG file as named; then, for a relative name that cannot be read,
// the same name in the folder of the imported file.
ZylPixelImage *ReadTextureFile(const std::string &name, const std::string &importFolder) {
    if (ZylPixelImage *image = ReadConfinedJPEG(name)) return image;
    const std::filesystem::path path(name);
    if (importFolder.empty() || !path.is_relative()) return nullptr;
    return ReadConfinedJPEG((std::filesystem::path(importFolder) / path).string());
}

// The texture of the node's JPEG file, or null. Only names ending exactly in
// "jpg" are JPEG files here.
ZylTexturePixelImage *FileTexture(const QvSFString &filename, const std::string &importFolder) {
    const char *text = filename.value.getString();
    const std::string name(text ? text : "");
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "jpg") != 0) return nullptr;
    ZylPixelImage *image = ReadTextureFile(name, importFolder);
    if (!image) return nullptr;
    ZylTexturePixelImage *texture = new ZylTexturePixelImage(image);
    image->Release();
    return texture;
}

}  // namespace

ZylGraphicMaterial *CreateTextureMaterial(QvTraversalState *state) {
    if (!state) return nullptr;
    const QvTexture2 *node = dynamic_cast<const QvTexture2 *>(state->getTopNode(QvStackTexture2));
    if (!node) return nullptr;
    ZylTexturePixelImage *texture = InlineTexture(node->image);
    if (!texture) texture = FileTexture(node->filename, state->importFolder);
    if (!texture) return nullptr;
    if (texture->IsEmpty()) {
        texture->Release();
        return nullptr;
    }
    ZylGraphicMaterial *material = new ZylGraphicMaterial();
    material->SetTextureImage(texture);
    material->SetTextureWrapping(0, node->wrapS.value == QvTexture2::CLAMP ? 0 : 1);
    material->SetTextureWrapping(1, node->wrapT.value == QvTexture2::CLAMP ? 0 : 1);
    material->SetMappingOperator(new ZylMappingOperator());
    material->SetMaterialPropertiesActivation(1);
    return material;
}

void ApplyTextureMaterial(ZylRep &rep, QvTraversalState *state) {
    if (ZylGraphicMaterial *material = CreateTextureMaterial(state))
        rep.SetGraphicMaterial(material);
}
