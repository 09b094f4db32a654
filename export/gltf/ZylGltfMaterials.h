#ifndef ZYL_GLTF_MATERIALS_H
#define ZYL_GLTF_MATERIALS_H

// glTF materials of an export, one per distinct look, shared by every
// primitive that has that look.
//
// Surfaces get a plain diffuse material (no metal, fully rough) whose base
// colour is the colour drawn (ZylDrawnColor); a transparent one is blended
// with its alpha; one that is not a closed solid is drawn from both sides.
// A textured one multiplies its texture by the colour of ZylTexturedFaceColor
// and is blended, or masked, by the texture's alpha (ZylTextureAlpha).
// Lines and points are not lit (KHR_materials_unlit): they show their colour
// as it is, as the VRML export gives them an emissive colour.

#include <map>
#include <tuple>

namespace tinygltf {
class Model;
}

struct ZylGltfLook {
    float red = 1, green = 1, blue = 1, alpha = 1;
    bool blend = false;
    bool mask = false;  // cut out where the texture's alpha is below one half
    bool doubleSided = false;
    bool unlit = false;
    int texture = -1;  // glTF texture index, -1 for none

    bool operator<(const ZylGltfLook &other) const {
        return std::tie(red, green, blue, alpha, blend, mask, doubleSided, unlit, texture) <
               std::tie(other.red, other.green, other.blue, other.alpha, other.blend, other.mask,
                        other.doubleSided, other.unlit, other.texture);
    }
};

class ZylGltfMaterials {
public:
    explicit ZylGltfMaterials(tinygltf::Model &model) : model_(model) {}
    ZylGltfMaterials(const ZylGltfMaterials &) = delete;
    ZylGltfMaterials &operator=(const ZylGltfMaterials &) = delete;

    // The index of the material with that look, made on first use.
    int Get(const ZylGltfLook &look);

private:
    tinygltf::Model &model_;
    std::map<ZylGltfLook, int> indices_;
    bool unlitDeclared_ = false;
};

#endif
