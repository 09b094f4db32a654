#ifndef ZYL_GLTF_FILE_WRITER_H
#define ZYL_GLTF_FILE_WRITER_H

// Writes a glTF model to a file without ever leaving a partial file: the
// model goes to a new temporary file beside the target, which replaces the
// target only once it is completely written and closed.

#include <string>

namespace tinygltf {
class Model;
}

// `binary`: a .glb (JSON and binary chunks); otherwise .gltf text with the
// buffer embedded as a data URI. Returns true when the file is in place.
bool ZylGltfWriteFile(const tinygltf::Model &model, const std::string &path, bool binary);

#endif
