#ifndef ZYL_GLTF_BUFFER_WRITER_H
#define ZYL_GLTF_BUFFER_WRITER_H

// Binary data of a glTF model: every accessor and embedded image gets its own
// view of the model's single buffer, each view starting on a 4-byte boundary.
// The buffer itself is created with the first view, so that a model without
// data has no buffer (glTF forbids an empty one).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tinygltf {
class Model;
}

class ZylGltfBufferWriter {
public:
    explicit ZylGltfBufferWriter(tinygltf::Model &model) : model_(model) {}
    ZylGltfBufferWriter(const ZylGltfBufferWriter &) = delete;
    ZylGltfBufferWriter &operator=(const ZylGltfBufferWriter &) = delete;

    // A float accessor of elements of `components` floats (2 or 3), for
    // vertex data; with `bounds`, the exact per-component minimum and maximum
    // (glTF requires them for positions). Returns the accessor index.
    int AddFloats(const std::vector<float> &values, int components, bool bounds);
    // An unsigned int accessor of vertex indices.
    int AddIndices(const std::vector<uint32_t> &indices);
    // A view holding the bytes of an encoded image; returns the view index.
    int AddImageBytes(const std::vector<unsigned char> &bytes);
    // Room for that many more bytes of views, so that a large mesh goes into
    // the buffer without the buffer being moved as it grows.
    void Reserve(size_t bytes);

private:
    int AddView(const void *data, size_t byteLength, int target);

    tinygltf::Model &model_;
};

#endif
