#include "QvTextureMaterial.h"

#include "QvFileAccess.h"
#include "QvImportFindings.h"
#include "QvMessageCollector.h"
#include "QvMessageSink.h"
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

// The JPEG picture of the file at path, or null with the reason.
ZylPixelImage *ReadJPEG(const QvFileAccess &files, const std::string &path, std::string &failure) {
    std::string identity = files.Identity(path, failure);
    if (identity.empty()) return nullptr;
    // An inline root confines texture files as it does inlined ones.
    if (!files.Allows(identity)) {
        failure = "it lies outside the inline root \"" + files.RootText() + "\"";
        return nullptr;
    }
    std::string bytes;
    if (!files.ReadBytes(path, bytes, failure)) return nullptr;
    ZylPixelImage *image =
        DecodeJPEGPixelImage(reinterpret_cast<const unsigned char *>(bytes.data()),
                             static_cast<unsigned long>(bytes.size()));
    if (!image) failure = "not a JPEG picture that can be decoded";
    return image;
}

// The JPEG file as named; then, for a relative name that cannot be read,
// the same name in the folder of the imported file. `texture` says which
// file was used, or the last one tried and why it could not be.
ZylPixelImage *ReadTextureFile(const QvFileAccess &files, const std::string &name,
                               const std::string &importFolder, ZylVrmlTextureFile &texture) {
    texture.path = name;
    if (ZylPixelImage *image = ReadJPEG(files, name, texture.reason)) return image;
    const std::filesystem::path path(name);
    if (importFolder.empty() || !path.is_relative()) return nullptr;
    texture.path = (std::filesystem::path(importFolder) / path).string();
    return ReadJPEG(files, texture.path, texture.reason);
}

void WarnAbout(const QvTraversalState &state, const ZylVrmlTextureFile &texture) {
    std::string text = "VRML texture warning: cannot use \"" + QvEscapeControls(texture.path) +
                       "\": " + QvEscapeControls(texture.reason) + "\n";
    if (state.messages) text += "\tTexture2 in " + QvEscapeControls(state.messages->File()) + "\n";
    QvPostMessage(text);
}

// The texture of the node's JPEG file, or null. Only names ending exactly in
// "jpg" are JPEG files here. Each texture file is recorded once in the
// import's findings; one that cannot be used is warned about once.
ZylTexturePixelImage *FileTexture(const QvSFString &filename, QvTraversalState &state) {
    const char *text = filename.value.getString();
    const std::string name(text ? text : "");
    if (name.empty() || !state.files) return nullptr;
    const std::string key = state.importFolder + '\0' + name;
    const ZylVrmlTextureFile *known = state.findings ? state.findings->FindTexture(key) : nullptr;
    if (known && !known->read) return nullptr;
    ZylVrmlTextureFile texture;
    ZylPixelImage *image = nullptr;
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "jpg") != 0) {
        texture.path = name;
        texture.reason = "only JPEG files (names ending in \"jpg\") are read";
    } else {
        image = ReadTextureFile(*state.files, name, state.importFolder, texture);
    }
    texture.read = image != nullptr;
    if (texture.read)
        texture.reason.clear();
    else if (texture.reason.empty())
        texture.reason = "unknown";
    if (!known) {
        if (!texture.read) WarnAbout(state, texture);
        if (state.findings) state.findings->AddTexture(key, texture);
    }
    if (!image) return nullptr;
    ZylTexturePixelImage *pixels = new ZylTexturePixelImage(image);
    image->Release();
    return pixels;
}

}  // namespace

ZylGraphicMaterial *CreateTextureMaterial(QvTraversalState *state) {
    if (!state) return nullptr;
    const QvTexture2 *node = dynamic_cast<const QvTexture2 *>(state->getTopNode(QvStackTexture2));
    if (!node) return nullptr;
    ZylTexturePixelImage *texture = InlineTexture(node->image);
    if (!texture) texture = FileTexture(node->filename, *state);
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
