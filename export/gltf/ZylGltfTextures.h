#ifndef ZYL_GLTF_TEXTURES_H
#define ZYL_GLTF_TEXTURES_H

// glTF textures of an export: the texture image of a rep's graphic material,
// encoded as PNG by tinygltf and stored in the model's buffer, with a sampler
// that keeps the material's wrapping (repeat or clamp, per direction). An
// image used by several materials is stored once, and so is each sampler.

#include <map>
#include <utility>

class ZylGltfBufferWriter;
class ZylGraphicMaterial;
class ZylPixelImage;

namespace tinygltf {
class Model;
}

class ZylGltfTextures {
public:
    ZylGltfTextures(tinygltf::Model &model, ZylGltfBufferWriter &buffers)
        : model_(model), buffers_(buffers) {}
    ZylGltfTextures(const ZylGltfTextures &) = delete;
    ZylGltfTextures &operator=(const ZylGltfTextures &) = delete;

    // The texture index of the material's image, made on first use; -1 for
    // no material, no image, an empty image or one that cannot be encoded.
    int Get(const ZylGraphicMaterial *material);

private:
    int Image(const ZylPixelImage &pixels);
    int Sampler(int wrapS, int wrapT);

    tinygltf::Model &model_;
    ZylGltfBufferWriter &buffers_;
    std::map<const ZylPixelImage *, int> images_;
    std::map<std::pair<int, int>, int> samplers_;
    std::map<std::pair<int, int>, int> textures_;  // (image, sampler)
};

#endif
