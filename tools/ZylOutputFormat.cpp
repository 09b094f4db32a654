#include "ZylOutputFormat.h"

#include "Zyl3DBagRep.h"
#include "ZylOutputCheck.h"
#include "ZylSaveImportedVrml.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

namespace {

// Shared bags are written once (DEF/USE): the file's size follows the rep
// graph, so it needs no node limit. The import's unit scale and the export's
// cancel and are left out.
int WriteVrml(Zyl3DBagRep *root, const char *path, long long, unsigned threads) {
    return ZylSaveImportedVrmlOnThreads(root, ZylUnicodeString(path), threads);
}

int WriteGlb(Zyl3DBagRep *root, const char *path, long long maxNodes, unsigned) {
    ZylRep *reps[] = {root};
    return ZylSaveGltfLimited(reps, 1, ZylUnicodeString(path), 1, maxNodes);
}

int WriteGltf(Zyl3DBagRep *root, const char *path, long long maxNodes, unsigned) {
    ZylRep *reps[] = {root};
    return ZylSaveGltfLimited(reps, 1, ZylUnicodeString(path), 0, maxNodes);
}

const ZylOutputFormat kFormats[] = {
    {"VRML 1.0", "wrl", ".wrl", WriteVrml},
    {"binary glTF 2.0", "glb", ".glb", WriteGlb},
    {"glTF 2.0", "gltf", ".gltf", WriteGltf},
};

}  // namespace

const ZylOutputFormat *ZylOutputFormat::ForPath(const std::string &path) {
    for (const ZylOutputFormat &format : kFormats)
        if (ZylOutputCheck::HasSuffix(path, format.suffix)) return &format;
    return nullptr;
}

const ZylOutputFormat *ZylOutputFormat::Named(const std::string &keyword) {
    for (const ZylOutputFormat &format : kFormats)
        if (keyword == format.keyword) return &format;
    return nullptr;
}
