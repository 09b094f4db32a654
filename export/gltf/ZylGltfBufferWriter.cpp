#include "ZylGltfBufferWriter.h"

#include <algorithm>
#include <limits>

#include <tiny_gltf.h>

int ZylGltfBufferWriter::AddView(const void *data, size_t byteLength, int target) {
    if (model_.buffers.empty()) model_.buffers.emplace_back();
    std::vector<unsigned char> &bytes = model_.buffers[0].data;
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    const size_t offset = bytes.size();
    // Appended in one pass (a resize would first zero what the copy
    // overwrites, a second pass over tens of MB for a large mesh).
    if (byteLength > 0) {
        const auto *first = static_cast<const unsigned char *>(data);
        bytes.insert(bytes.end(), first, first + byteLength);
    }

    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = byteLength;
    view.target = target;
    model_.bufferViews.push_back(view);
    return static_cast<int>(model_.bufferViews.size()) - 1;
}

void ZylGltfBufferWriter::Reserve(size_t bytes) {
    if (model_.buffers.empty()) model_.buffers.emplace_back();
    std::vector<unsigned char> &data = model_.buffers[0].data;
    // Each view may need up to 3 bytes of alignment; a few views per call.
    const size_t needed = data.size() + bytes + 64;
    if (needed > data.capacity())
        data.reserve(std::max(needed, data.capacity() + data.capacity() / 2));
}

int ZylGltfBufferWriter::AddFloats(const std::vector<float> &values, int components, bool bounds) {
    tinygltf::Accessor accessor;
    accessor.bufferView =
        AddView(values.data(), values.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
    accessor.byteOffset = 0;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    accessor.count = values.size() / static_cast<size_t>(components);
    accessor.type = components == 2 ? TINYGLTF_TYPE_VEC2 : TINYGLTF_TYPE_VEC3;
    if (!bounds) {
        model_.accessors.push_back(accessor);
        return static_cast<int>(model_.accessors.size()) - 1;
    }
    accessor.minValues.assign(components, std::numeric_limits<double>::max());
    accessor.maxValues.assign(components, std::numeric_limits<double>::lowest());
    for (size_t i = 0; i < accessor.count * components; i += components)
        for (int c = 0; c < components; ++c) {
            const double v = values[i + c];
            accessor.minValues[c] = std::min(accessor.minValues[c], v);
            accessor.maxValues[c] = std::max(accessor.maxValues[c], v);
        }
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size()) - 1;
}

int ZylGltfBufferWriter::AddIndices(const std::vector<uint32_t> &indices) {
    tinygltf::Accessor accessor;
    accessor.bufferView = AddView(indices.data(), indices.size() * sizeof(uint32_t),
                                  TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    accessor.byteOffset = 0;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    accessor.count = indices.size();
    accessor.type = TINYGLTF_TYPE_SCALAR;
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size()) - 1;
}

int ZylGltfBufferWriter::AddImageBytes(const std::vector<unsigned char> &bytes) {
    // Image views have no target.
    return AddView(bytes.data(), bytes.size(), 0);
}
