#ifndef ZYL_GLTF_BUFFER_WRITER_H
#define ZYL_GLTF_BUFFER_WRITER_H

// Binary data of a glTF model: every accessor and embedded image gets its own
// view of the model's single buffer, each view starting on a 4-byte boundary.
// The buffer's entry in the model is created with the first view, so that a
// model without data has no buffer (glTF forbids an empty one).
//
// The bytes stay where they are until the file is written, each view in the
// array its maker handed over (moved in, not copied) or in an array it lent
// (a rep's own, which outlives the writing): a .glb streams them from these
// arrays to the file (WriteTo), a .gltf gathers them into the model's buffer
// first (MoveInto). Until then the model's buffer entry holds no data.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <utility>
#include <variant>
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
    int AddFloats(std::vector<float> values, int components, bool bounds);
    // The same from `count` floats that stay in place, unchanged, until the
    // file is written.
    int AddLentFloats(const float *values, size_t count, int components, bool bounds);
    // An unsigned int accessor of vertex indices.
    int AddIndices(std::vector<uint32_t> indices);
    // A view holding the bytes of an encoded image; returns the view index.
    int AddImageBytes(std::vector<unsigned char> bytes);

    // The bytes of an accessor's view (every accessor has a view of its own),
    // as long as they are held here; null and 0 for an index out of range.
    std::pair<const char *, size_t> AccessorBytes(int accessor) const;

    // What has been added so far, and the removal of everything added after:
    // the views, their bytes and the accessors (which must be the model's
    // last ones, none of them in use).
    struct Mark {
        size_t views = 0, length = 0, accessors = 0;
    };
    Mark Position() const;
    void RollBack(const Mark &mark);

    // The buffer's length: up to the end of its last view (0 without views).
    size_t ByteLength() const { return length_; }
    // Writes the buffer's ByteLength() bytes, the zeros between views included.
    bool WriteTo(std::ostream &stream) const;
    // Moves the bytes into the model's buffer (for a writer that needs them
    // there); the views' arrays are released one by one as they are copied.
    void MoveInto(tinygltf::Model &model);

private:
    struct Lent {
        const float *values;
        size_t count;
    };
    using Bytes =
        std::variant<std::vector<float>, std::vector<uint32_t>, std::vector<unsigned char>, Lent>;
    static std::pair<const char *, size_t> Span(const Bytes &bytes);
    int AddView(Bytes bytes, int target);
    int AddFloatAccessor(int view, const float *values, size_t count, int components, bool bounds);

    tinygltf::Model &model_;
    std::vector<Bytes> views_;  // in buffer order, each at the next 4-byte boundary
    size_t length_ = 0;
};

#endif
