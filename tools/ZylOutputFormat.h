// The formats convert writes: VRML 1.0 (.wrl), binary glTF 2.0 (.glb) and
// glTF 2.0 text (.gltf), each with the module's writer of a root bag.
#ifndef ZYL_OUTPUT_FORMAT_H
#define ZYL_OUTPUT_FORMAT_H

#include <string>

class Zyl3DBagRep;

struct ZylOutputFormat {
    const char *name;     // "binary glTF 2.0"
    const char *keyword;  // the --format value: "glb"
    const char *suffix;   // the file name suffix, lower case: ".glb"
    // 0 when the file was written, 2 when the scene needs more than
    // `maxNodes` glTF nodes (nothing written). `threads` as the import's
    // (0: one per hardware thread); the file is the same for every count.
    int (*write)(Zyl3DBagRep *root, const char *path, long long maxNodes, unsigned threads);

    // The format whose suffix `path` ends in (in any case); null for none.
    static const ZylOutputFormat *ForPath(const std::string &path);
    // The format of a --format keyword; null for none.
    static const ZylOutputFormat *Named(const std::string &keyword);
};

#endif
