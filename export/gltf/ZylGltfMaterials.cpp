/*
 * Maps a look to a glTF material index: a look seen before is answered from the map, and a new one
 * is converted, appended to the model and recorded. Indices stay valid because materials are only
 * appended here.
 */
#include "ZylGltfMaterials.h"

#include <tiny_gltf.h>

namespace {
const char kUnlit[] = "KHR_materials_unlit";
}

int ZylGltfMaterials::Get(const ZylGltfLook &look) {
    const auto found = indices_.find(look);
    if (found != indices_.end()) return found->second;

    tinygltf::Material material;
    material.pbrMetallicRoughness.baseColorFactor = {look.red, look.green, look.blue, look.alpha};
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    material.alphaMode = look.blend ? "BLEND" : look.mask ? "MASK" : "OPAQUE";
    material.doubleSided = look.doubleSided;
    if (look.texture >= 0) material.pbrMetallicRoughness.baseColorTexture.index = look.texture;
    if (look.unlit) {
        // The value is an empty object because the mere presence of the extension makes the
        // material unlit.
        material.extensions[kUnlit] = tinygltf::Value(tinygltf::Value::Object());
        if (!unlitDeclared_) {
            model_.extensionsUsed.push_back(kUnlit);
            unlitDeclared_ = true;
        }
    }
    model_.materials.push_back(material);
    const int index = static_cast<int>(model_.materials.size()) - 1;
    indices_.emplace(look, index);
    return index;
}
