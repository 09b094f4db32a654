// What one import finds out beside the reps, for its result: the texture
// files its shapes name (read or not), the file's first camera and the nodes
// that convert to nothing.
#ifndef QV_IMPORT_FINDINGS_H
#define QV_IMPORT_FINDINGS_H

#include "ZylVrmlImport.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class QvImportFindings {
public:
    std::vector<ZylVrmlTextureFile> textures;  // in the order first named
    bool hasCamera = false;
    ZylVrmlCamera camera;
    std::vector<ZylVrmlLight> lights;
    std::unordered_map<const ZylRep *, std::string> repNames;
    // By node type, how many nodes the conversion met that draw nothing:
    // text, lights, cameras, information, nodes of unknown types.
    std::map<std::string, long> leftOut;

    void LeaveOut(const char *typeName) { leftOut[typeName]++; }

    // The texture recorded for `key` (a name and the folder it was looked
    // up from), or null.
    const ZylVrmlTextureFile *FindTexture(const std::string &key) const {
        const auto found = textureIndex.find(key);
        return found == textureIndex.end() ? nullptr : &textures[found->second];
    }
    // Records a texture under `key`; one texture file appears once.
    void AddTexture(const std::string &key, const ZylVrmlTextureFile &texture) {
        const auto known = pathIndex.emplace(texture.path, textures.size());
        if (known.second) textures.push_back(texture);
        textureIndex.emplace(key, known.first->second);
    }

private:
    std::unordered_map<std::string, size_t> textureIndex;  // by key
    std::unordered_map<std::string, size_t> pathIndex;     // by resolved path
};

#endif
