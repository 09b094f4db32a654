#ifndef ZYL_GLTF_TEXTURES_H
#define ZYL_GLTF_TEXTURES_H

// glTF textures of an export: the texture image of a rep's graphic material,
// stored in the model's buffer as the picture file it was read from when
// glTF takes that format (JPEG, PNG; see ZylEncodedTextureImage), otherwise
// encoded as PNG by tinygltf (GIF pictures, inline images), with a sampler
// that keeps the material's wrapping (repeat or clamp, per direction). An
// image used by several materials is stored once, and so is each sampler and
// each pair of them.

#include <map>
#include <utility>

#include "ZylTextureLook.h"

class ZylGltfBufferWriter;
class ZylGraphicMaterial;
class ZylPixelImage;
class ZylTexturePixelImage;

namespace tinygltf {
class Model;
}

// A texture as a material uses it.
struct ZylGltfTextureUse {
    int index = -1;  // glTF texture index, -1 for none
    bool coloured = true;
    ZylTextureAlpha alpha = ZylTextureAlpha::Opaque;
};

class ZylGltfTextures {
public:
    ZylGltfTextures(tinygltf::Model &model, ZylGltfBufferWriter &buffers)
        : model_(model), buffers_(buffers) {}
    ZylGltfTextures(const ZylGltfTextures &) = delete;
    ZylGltfTextures &operator=(const ZylGltfTextures &) = delete;

    // The texture of the material's image, made on first use; index -1 for
    // no material, no image, an empty image or one that cannot be encoded.
    ZylGltfTextureUse Get(const ZylGraphicMaterial *material);

private:
    struct ImageUse {
        int index = -1;
        ZylTextureAlpha alpha = ZylTextureAlpha::Opaque;
    };
    ImageUse Image(const ZylTexturePixelImage &texture);
    int Sampler(int wrapS, int wrapT);

    tinygltf::Model &model_;
    ZylGltfBufferWriter &buffers_;
    std::map<const ZylPixelImage *, ImageUse> images_;
    std::map<std::pair<int, int>, int> samplers_;
    std::map<std::pair<int, int>, int> textures_;  // (image, sampler)
};

#endif
