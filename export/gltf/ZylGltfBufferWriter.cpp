/*
 * Lays out a glTF model's binary data ahead of writing it: each added array is kept in views_,
 * while a view with its final offset goes into the model at once. The accessor functions add the
 * view first and then describe it, so entry i of views_ must stay the model's buffer view i, which
 * holds only while buffer views are added here alone. WriteTo and MoveInto later walk views_ in
 * order with the same rounding as AddView, so that the bytes land at the stated offsets.
 */
#include "ZylGltfBufferWriter.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <type_traits>
#include <utility>

#include <tiny_gltf.h>

namespace {

// Rounds up to a multiple of 4: 5 gives 8 / 4 * 4 = 8, and 8 gives 11 / 4 * 4 = 8.
size_t Aligned(size_t offset) { return (offset + 3) / 4 * 4; }

}  // namespace

// The first byte and the byte count of a view's array.
std::pair<const char *, size_t> ZylGltfBufferWriter::Span(const Bytes &bytes) {
    return std::visit(
        [](const auto &v) -> std::pair<const char *, size_t> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Lent>)
                return {reinterpret_cast<const char *>(v.values), v.count * sizeof(float)};
            else
                return {reinterpret_cast<const char *>(v.data()), v.size() * sizeof(v[0])};
        },
        bytes);
}

int ZylGltfBufferWriter::AddView(Bytes bytes, int target) {
    if (model_.buffers.empty()) model_.buffers.emplace_back();
    const size_t offset = Aligned(length_);
    // Measured before the move below, which takes the array out of `bytes`.
    const size_t byteLength = Span(bytes).second;
    views_.push_back(std::move(bytes));
    // Padding is counted only when another view follows: after a 10-byte first view the length is
    // 10, and the next view starts at 12.
    length_ = offset + byteLength;

    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = byteLength;
    view.target = target;
    model_.bufferViews.push_back(view);
    return static_cast<int>(model_.bufferViews.size()) - 1;
}

std::pair<const char *, size_t> ZylGltfBufferWriter::AccessorBytes(int accessor) const {
    if (accessor < 0 || static_cast<size_t>(accessor) >= model_.accessors.size())
        return {nullptr, 0};
    const int view = model_.accessors[static_cast<size_t>(accessor)].bufferView;
    // Also the way out after MoveInto, which empties views_ but leaves the accessors in the model.
    if (view < 0 || static_cast<size_t>(view) >= views_.size()) return {nullptr, 0};
    return Span(views_[static_cast<size_t>(view)]);
}

ZylGltfBufferWriter::Mark ZylGltfBufferWriter::Position() const {
    return Mark{views_.size(), length_, model_.accessors.size()};
}

void ZylGltfBufferWriter::RollBack(const Mark &mark) {
    // A mark beyond the present sizes is ignored, since resize would otherwise append empty
    // entries instead of removing some.
    if (mark.views > views_.size() || mark.accessors > model_.accessors.size()) return;
    views_.resize(mark.views);
    model_.bufferViews.resize(mark.views);
    model_.accessors.resize(mark.accessors);
    length_ = mark.length;
    if (views_.empty()) model_.buffers.clear();
}

bool ZylGltfBufferWriter::WriteTo(std::ostream &stream) const {
    static const char zeros[3] = {0, 0, 0};
    size_t written = 0;
    for (const Bytes &bytes : views_) {
        const size_t offset = Aligned(written);
        // The gap is at most 3 bytes, which is why three zeros are enough.
        stream.write(zeros, static_cast<std::streamsize>(offset - written));
        const auto span = Span(bytes);
        stream.write(span.first, static_cast<std::streamsize>(span.second));
        written = offset + span.second;
    }
    return static_cast<bool>(stream);
}

void ZylGltfBufferWriter::MoveInto(tinygltf::Model &model) {
    if (views_.empty()) return;
    if (model.buffers.empty()) model.buffers.emplace_back();
    std::vector<unsigned char> &data = model.buffers[0].data;
    data.reserve(data.size() + length_);
    for (Bytes &bytes : views_) {
        // The views' offsets count from 0, so they fit only if the model's buffer data was empty
        // at the start.
        data.resize(Aligned(data.size()), 0);
        const auto span = Span(bytes);
        data.insert(data.end(), span.first, span.first + span.second);
        // Assigning an empty vector frees an owned array at once, which limits how much is held
        // twice; for a lent one only the pointer is dropped.
        bytes = std::vector<unsigned char>();
    }
    views_.clear();
    length_ = 0;
}

int ZylGltfBufferWriter::AddFloatAccessor(int view, const float *values, size_t count,
                                          int components, bool bounds) {
    tinygltf::Accessor accessor;
    accessor.bufferView = view;
    accessor.byteOffset = 0;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    // Counts whole elements: 7 floats with 3 components make 2, and the bounds leave out the
    // seventh.
    accessor.count = count / static_cast<size_t>(components);
    accessor.type = components == 2 ? TINYGLTF_TYPE_VEC2 : TINYGLTF_TYPE_VEC3;
    if (bounds) {
        accessor.minValues.assign(components, std::numeric_limits<double>::max());
        accessor.maxValues.assign(components, std::numeric_limits<double>::lowest());
        for (size_t i = 0; i < accessor.count * components; i += components)
            for (int c = 0; c < components; ++c) {
                const double v = values[i + c];
                // The running bound comes first on purpose: a NaN compares false, so min and max
                // then keep the bound they had.
                accessor.minValues[c] = std::min(accessor.minValues[c], v);
                accessor.maxValues[c] = std::max(accessor.maxValues[c], v);
            }
    }
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size()) - 1;
}

int ZylGltfBufferWriter::AddFloats(std::vector<float> values, int components, bool bounds) {
    const float *first = values.data();
    const size_t count = values.size();
    // The move keeps the array where it is: `first` stays valid.
    const int view = AddView(std::move(values), TINYGLTF_TARGET_ARRAY_BUFFER);
    return AddFloatAccessor(view, first, count, components, bounds);
}

int ZylGltfBufferWriter::AddLentFloats(const float *values, size_t count, int components,
                                       bool bounds) {
    // The bounds are computed now but the bytes are read on writing, so a change to the array in
    // between would make them disagree.
    const int view = AddView(Lent{values, count}, TINYGLTF_TARGET_ARRAY_BUFFER);
    return AddFloatAccessor(view, values, count, components, bounds);
}

int ZylGltfBufferWriter::AddIndices(std::vector<uint32_t> indices) {
    tinygltf::Accessor accessor;
    accessor.byteOffset = 0;
    accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    // Read before AddView takes the array, after which the size would be lost.
    accessor.count = indices.size();
    accessor.type = TINYGLTF_TYPE_SCALAR;
    accessor.bufferView = AddView(std::move(indices), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    model_.accessors.push_back(accessor);
    return static_cast<int>(model_.accessors.size()) - 1;
}

int ZylGltfBufferWriter::AddImageBytes(std::vector<unsigned char> bytes) {
    // Image views have no target.
    return AddView(std::move(bytes), 0);
}
