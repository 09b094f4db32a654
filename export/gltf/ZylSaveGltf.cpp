// The glTF export entry point: one glTF 2.0 file (.glb or .gltf) from a list
// of reps.

#include "ZylVrml.h"
#include "ZylVrmlGltf.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "Zyl4x4Matrix.h"
#include "ZylColorMap.h"
#include "ZylGltfFileWriter.h"
#include "ZylGltfPlacement.h"
#include "ZylGltfSceneWalker.h"
#include "ZylGltfViewers.h"
#include "ZylNumericLocale.h"
#include "ZylRep.h"
#include "ZylRepWalk.h"
#include "ZylSystem.h"
#include "ZylUnicodeString.h"

namespace {

// glTF is in metres: the scene's millimetres are scaled by 0.001 unless
// "ZylVrmlUnit" is exactly "mm", the rule of the VRML export.
float GltfUnitScale() {
    const char *unit = ZylGetEnv("ZylVrmlUnit");
    return unit != nullptr && std::strcmp(unit, "mm") == 0 ? 1.0f : 0.001f;
}

// A node for a camera or light frame under `parent`; returns the node that
// carries it.
int AddFrameNode(ZylGltfSceneWalker &walker, tinygltf::Model &model, const Zyl4x4Matrix &frame,
                 int parent, const std::string &name) {
    int inner = -1;
    const int outer = walker.AddPlacedNode(ZylGltfPlace(&frame), inner);
    model.nodes[static_cast<size_t>(outer)].name = name;
    model.nodes[static_cast<size_t>(parent)].children.push_back(outer);
    return inner;
}

// The import's camera and lights, under `parent`.
void AddViewers(ZylGltfSceneWalker &walker, tinygltf::Model &model,
                const ZylVrmlImportResult &imported, int parent) {
    if (imported.hasCamera) {
        const int node =
            AddFrameNode(walker, model, ZylGltfCameraFrame(imported.camera), parent, "camera");
        model.nodes[static_cast<size_t>(node)].camera = ZylGltfAddCamera(model, imported.camera);
    }
    for (const ZylVrmlLight &light : imported.lights) {
        const int node = AddFrameNode(walker, model, ZylGltfLightFrame(light), parent,
                                      light.name.empty() ? "light" : light.name);
        tinygltf::Value::Object reference;
        reference["light"] = tinygltf::Value(ZylGltfAddLight(model, light));
        model.nodes[static_cast<size_t>(node)].extensions["KHR_lights_punctual"] =
            tinygltf::Value(std::move(reference));
    }
}

// 0 written, 1 not written, 2 past the node limit. `imported` (may be null)
// gives names, the camera and the lights.
int BuildAndWrite(ZylRep **reps, int count, const std::string &path, bool binary,
                  long long maxNodes, const ZylVrmlImportResult *imported) {
    // Measured through the shared reps first, so that a scene far past the
    // limit is refused before any node is made.
    long long appearances = 0;
    if (reps != nullptr)
        for (int i = 0; i < count; ++i) {
            ZylPrepareLumReps(reps[i]);
            const long long reached = ZylMeasureDrawn(reps[i]).reps;
            appearances = reached > maxNodes - appearances ? maxNodes + 1 : appearances + reached;
        }
    if (appearances > maxNodes) return 2;

    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "ZylVrml";
    const ZylColorMap colorMap;

    ZylGltfSceneWalker walker(model, colorMap, maxNodes, imported ? &imported->repNames : nullptr);
    walker.SetAlphaIsOpacity(imported != nullptr);
    std::vector<int> roots;
    if (reps != nullptr)
        for (int i = 0; i < count; ++i) walker.Add(reps[i], roots);
    if (walker.PastNodeLimit()) return 2;

    tinygltf::Scene scene;
    // Named, so that even an empty scene is written as an object.
    scene.name = "Scene";
    const bool viewers = imported && (imported->hasCamera || !imported->lights.empty());
    if (!roots.empty() || viewers) {
        const float s = GltfUnitScale();
        const Zyl4x4Matrix unit(ZylMathVectorf(s, 0, 0), ZylMathVectorf(0, s, 0),
                                ZylMathVectorf(0, 0, s), ZylMathVectorf(0, 0, 0));
        int inner = -1;
        const int top = walker.AddPlacedNode(ZylGltfPlace(&unit), inner);
        model.nodes[inner].children = roots;
        if (viewers) AddViewers(walker, model, *imported, inner);
        scene.nodes.push_back(top);
    }
    if (static_cast<long long>(model.nodes.size()) > maxNodes) return 2;
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    return ZylGltfWriteFile(model, walker.Buffers(), path, binary) ? 0 : 1;
}

}  // namespace

extern "C" int ZylSaveGltfLimited(ZylRep **reps, int count, const ZylUnicodeString &fileName,
                                  int binary, long long maxNodes) {
    const ZylNumericLocaleScope numericLocale;
    try {
        return BuildAndWrite(reps, count, fileName.ConvertToChar(), binary != 0, maxNodes, nullptr);
    } catch (...) {
        // Out of memory (or a library failure): nothing is left behind.
        return 1;
    }
}

extern "C" int ZylSaveGltf(ZylRep **reps, int count, const ZylUnicodeString &fileName, int binary) {
    return ZylSaveGltfLimited(reps, count, fileName, binary, ZylGltfDefaultNodeLimit) == 0 ? 0 : 1;
}

int ZylSaveGltfImported(ZylRep **reps, int count, const ZylUnicodeString &fileName, int binary,
                        long long maxNodes, const ZylVrmlImportResult &imported) {
    const ZylNumericLocaleScope numericLocale;
    try {
        return BuildAndWrite(reps, count, fileName.ConvertToChar(), binary != 0, maxNodes,
                             &imported);
    } catch (...) {
        return 1;
    }
}
