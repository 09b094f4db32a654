#ifndef ZYL_GLTF_FILE_WRITER_H
#define ZYL_GLTF_FILE_WRITER_H

// Writes a glTF model to a file without ever leaving a partial file: the
// model goes to a new temporary file beside the target, which replaces the
// target only once it is completely written and closed.

#include <string>

class ZylGltfBufferWriter;

namespace tinygltf {
class Model;
}

// `binary`: a .glb, whose binary chunk is written straight from the buffer
// writer's arrays; otherwise .gltf text with the buffer embedded as a data
// URI (the bytes are moved into the model first). `buffers` holds the bytes
// of the model's buffer. Returns true when the file is in place.
bool ZylGltfWriteFile(tinygltf::Model &model, ZylGltfBufferWriter &buffers, const std::string &path,
                      bool binary);

#endif
