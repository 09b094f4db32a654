/*
 * Collects the vertices and indices of one mesh, then hands them to the buffer writer and emits
 * one primitive per material and drawing mode. Surface vertices are either borrowed from the
 * caller or owned; adding to a borrowed set first copies it, so indices already given out keep
 * their meaning. A normal that cannot be used is stored as zero and its index remembered. Write
 * repairs those once the triangles are known, computes texture coordinates while the positions are
 * still there, and only then moves the arrays out and resets the builder.
 */
#include "ZylGltfMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <tiny_gltf.h>

#include "ZylDefaultTextureMapping.h"
#include "ZylGltfBufferWriter.h"

namespace {

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// A finite normal close enough to unit length to be kept as it is (most
// normals arrive so).
bool IsKeptAsUnit(const float n[3]) {
    for (int c = 0; c < 3; ++c)
        if (!std::isfinite(n[c])) return false;
    const float square = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // The squared length is tested, so no square root is needed. A length of 0.9999 squares to
    // about 0.9998, falls outside the range and is rescaled by MakeUnit.
    return square > 0.999999f && square < 1.000001f;
}

// Scales a normal to unit length; false when it has no usable direction.
bool MakeUnit(float n[3]) {
    if (IsKeptAsUnit(n)) return true;
    for (int c = 0; c < 3; ++c)
        if (!std::isfinite(n[c])) return false;
    // Doubles hold the square of any finite float. A length of 1e-25 squares to 1e-50, which a
    // float would round to 0, but here it still gives a direction.
    const double length =
        std::sqrt(double(n[0]) * n[0] + double(n[1]) * n[1] + double(n[2]) * n[2]);
    if (!(length > 1e-30) || !std::isfinite(length)) return false;
    for (int c = 0; c < 3; ++c) n[c] = static_cast<float>(n[c] / length);
    return true;
}

}  // namespace

uint32_t ZylGltfMeshBuilder::AddSurfaceVertex(const float *position, const float *normal,
                                              const float *st) {
    // The new vertex must follow the borrowed ones in the same array, so those are copied in
    // first.
    if (lentCount_ > 0) CopyLentVertices();
    const uint32_t index = SurfaceVertexCount();
    // Vertices below givenCount_ have their coordinates in the given array. With 4 given, vertex 4
    // is the first to store its own pair, at the start of addedST_. SetTextureCoordinates
    // therefore has to be called before such vertices are added.
    if (given_ && index >= givenCount_) {
        addedST_.push_back(st ? st[0] : 0.0f);
        addedST_.push_back(st ? st[1] : 0.0f);
    }
    for (int c = 0; c < 3; ++c) positions_.push_back(FiniteOrZero(position[c]));
    float n[3] = {0.0f, 0.0f, 0.0f};
    if (normal != nullptr) std::copy(normal, normal + 3, n);
    if (normal == nullptr || !MakeUnit(n)) {
        // The zero vector stored for this vertex is the starting sum to which RepairNormals adds
        // the triangle normals.
        badNormals_.push_back(index);
        n[0] = n[1] = n[2] = 0.0f;
    }
    normals_.insert(normals_.end(), n, n + 3);
    return index;
}

namespace {

// Whether the vertices go into the mesh as they are: AddSurfaceVertex would
// keep every position and every normal.
bool NeedNoChange(const float *positions, const float *normals, size_t count) {
    for (size_t i = 0; i < 3 * count; i += 3) {
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(positions[i + c])) return false;
        if (!IsKeptAsUnit(normals + i)) return false;
    }
    return true;
}

}  // namespace

void ZylGltfMeshBuilder::AddSurfaceVertices(const float *positions, const float *normals,
                                            size_t count, size_t normalCount) {
    if (count == 0) return;
    // Borrowing needs an empty builder, because lent and own arrays are not used together, and a
    // normal for each vertex. With 10 positions and 8 normals the loop below runs instead, and
    // vertices 8 and 9 are marked for repair.
    if (SurfaceVertexCount() == 0 && normals != nullptr && normalCount >= count &&
        NeedNoChange(positions, normals, count)) {
        lentPositions_ = positions;
        lentNormals_ = normals;
        lentCount_ = count;
        return;
    }
    ReserveSurfaceVertices(count);
    for (size_t v = 0; v < count; ++v)
        AddSurfaceVertex(positions + 3 * v,
                         normals != nullptr && v < normalCount ? normals + 3 * v : nullptr);
}

// The own arrays are empty while vertices are lent, so the copies start at vertex 0 and triangles
// already recorded still name the right vertices. Clearing the count makes the copy happen once.
void ZylGltfMeshBuilder::CopyLentVertices() {
    positions_.insert(positions_.begin(), lentPositions_, lentPositions_ + 3 * lentCount_);
    normals_.insert(normals_.begin(), lentNormals_, lentNormals_ + 3 * lentCount_);
    lentPositions_ = lentNormals_ = nullptr;
    lentCount_ = 0;
}

// Searches linearly and appends an unknown material, so primitives keep the order in which
// materials were first used. The returned reference holds until another material is added to the
// list, since growing the list can move its entries.
std::vector<uint32_t> &ZylGltfMeshBuilder::IndicesOf(Primitives &primitives, int material) {
    for (auto &primitive : primitives)
        if (primitive.first == material) return primitive.second;
    primitives.emplace_back(material, std::vector<uint32_t>());
    return primitives.back().second;
}

std::vector<uint32_t> &ZylGltfMeshBuilder::TriangleIndices(int material) {
    // A repeated material skips the search. The place is remembered as a slot number, not a
    // pointer, because the list may be reallocated when another material arrives.
    if (material != lastTriangleMaterial_) {
        IndicesOf(triangles_, material);
        for (size_t i = 0; i < triangles_.size(); ++i)
            if (triangles_[i].first == material) lastTriangleSlot_ = i;
        lastTriangleMaterial_ = material;
    }
    return triangles_[lastTriangleSlot_].second;
}

void ZylGltfMeshBuilder::AddTriangle(int material, uint32_t a, uint32_t b, uint32_t c) {
    std::vector<uint32_t> &indices = TriangleIndices(material);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

namespace {

template <class T>
void ReserveMore(std::vector<T> &v, size_t more) {
    const size_t needed = v.size() + more;
    // Growing to at least twice the capacity keeps many small reservations from copying the array
    // each time: with capacity 100, size 90 and 30 more, 200 is reserved instead of 120.
    if (needed > v.capacity()) v.reserve(std::max(needed, 2 * v.capacity()));
}

}  // namespace

void ZylGltfMeshBuilder::ReserveSurfaceVertices(size_t count) {
    // Lent vertices are brought in before reserving, so that the size the reservation starts from
    // includes them.
    if (lentCount_ > 0) CopyLentVertices();
    ReserveMore(positions_, 3 * count);
    ReserveMore(normals_, 3 * count);
}

void ZylGltfMeshBuilder::ReserveTriangles(int material, size_t count) {
    ReserveMore(TriangleIndices(material), 3 * count);
}

// Wire vertices are numbered from 0 independently of surface vertices. An index returned here
// belongs in AddSegment or AddPoint, not in AddTriangle.
uint32_t ZylGltfMeshBuilder::AddWireVertex(const float *position) {
    const uint32_t index = static_cast<uint32_t>(wirePositions_.size() / 3);
    for (int c = 0; c < 3; ++c) wirePositions_.push_back(FiniteOrZero(position[c]));
    return index;
}

void ZylGltfMeshBuilder::AddSegment(int material, uint32_t a, uint32_t b) {
    std::vector<uint32_t> &indices = IndicesOf(lines_, material);
    indices.push_back(a);
    indices.push_back(b);
}

void ZylGltfMeshBuilder::AddPoint(int material, uint32_t a) {
    IndicesOf(points_, material).push_back(a);
}

bool ZylGltfMeshBuilder::IsEmpty() const {
    return triangles_.empty() && lines_.empty() && points_.empty();
}

void ZylGltfMeshBuilder::RepairNormals() {
    // Bad normals are recorded by AddSurfaceVertex alone, which puts the vertices into the own
    // arrays, so positions_ and normals_ can be read directly below.
    if (badNormals_.empty()) return;
    // Area-weighted normals of the triangles around each vertex that needs one.
    std::vector<char> needs(SurfaceVertexCount(), 0);
    for (uint32_t v : badNormals_) needs[v] = 1;
    for (const auto &primitive : triangles_) {
        const std::vector<uint32_t> &t = primitive.second;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            if (!needs[t[i]] && !needs[t[i + 1]] && !needs[t[i + 2]]) continue;
            const float *p0 = &positions_[3 * t[i]], *p1 = &positions_[3 * t[i + 1]],
                        *p2 = &positions_[3 * t[i + 2]];
            const float u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
            const float w[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
            // The cross product is twice the triangle's area long, so adding it unscaled gives
            // larger triangles more weight and a degenerate one none. For (0,0,0), (1,0,0),
            // (0,1,0) it is (0,0,1): the winding order decides the side the normal points to.
            const float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                u[0] * w[1] - u[1] * w[0]};
            for (int k = 0; k < 3; ++k)
                if (needs[t[i + k]])
                    for (int c = 0; c < 3; ++c) normals_[3 * t[i + k] + c] += n[c];
        }
    }
    for (uint32_t v : badNormals_) {
        float *n = &normals_[3 * v];
        // This fails for a vertex that no triangle uses, or whose triangle normals cancel out.
        if (!MakeUnit(n)) {
            n[0] = n[1] = 0.0f;
            n[2] = 1.0f;
        }
    }
    badNormals_.clear();
}

std::vector<float> ZylGltfMeshBuilder::TextureCoordinates() const {
    const size_t count = SurfaceVertexCount();
    std::vector<float> coordinates(2 * count, 0.0f);
    if (given_) {
        for (size_t i = 0; i < count; ++i) {
            // For a vertex below givenCount_ this unsigned subtraction wraps round, but the result
            // is then not used. With 4 given, vertex 5 has added equal to 1 and reads elements 2
            // and 3 of addedST_.
            const size_t added = i - givenCount_;
            const float *st = i < givenCount_                   ? givenST_ + 2 * i
                              : 2 * added + 1 < addedST_.size() ? &addedST_[2 * added]
                                                                : nullptr;
            coordinates[2 * i] = st ? st[0] : 0.0f;
            // A vertex without a stored pair counts as (0, 0), which becomes (0, 1) once T is
            // flipped.
            coordinates[2 * i + 1] = st ? 1.0f - st[1] : 1.0f;
        }
        return coordinates;
    }
    const float *positions = SurfacePositions();
    ZylDefaultTextureMapping mapping;
    // The mapping depends on the extent of the whole surface, so all positions are included before
    // the first coordinate is asked for.
    mapping.Include(positions, count);
    mapping.Finish();
    for (size_t i = 0; i < count; ++i) {
        coordinates[2 * i] = static_cast<float>(mapping.S(positions + 3 * i));
        coordinates[2 * i + 1] = static_cast<float>(1.0 - mapping.T(positions + 3 * i));
    }
    return coordinates;
}

int ZylGltfMeshBuilder::Write(tinygltf::Model &model, ZylGltfBufferWriter &buffers,
                              const std::string &name, const char *shape) {
    if (IsEmpty()) return -1;
    tinygltf::Mesh mesh;
    mesh.name = name;
    if (shape != nullptr) {
        tinygltf::Value::Object extras;
        extras["shape"] = tinygltf::Value(std::string(shape));
        mesh.extras = tinygltf::Value(std::move(extras));
    }
    // The arrays are handed over to the buffer as they are (no copy).
    if (!triangles_.empty()) {
        // Repair has to come before the moves below, as it reads the positions and the triangle
        // indices.
        RepairNormals();
        std::vector<float> coordinates;
        // The default mapping reads the positions, so this too must happen before positions_ is
        // moved away.
        if (textured_) coordinates = TextureCoordinates();
        const bool lent = lentCount_ > 0;
        const int position = lent ? buffers.AddLentFloats(lentPositions_, 3 * lentCount_, 3, true)
                                  : buffers.AddFloats(std::move(positions_), 3, true);
        const int normal = lent ? buffers.AddLentFloats(lentNormals_, 3 * lentCount_, 3, false)
                                : buffers.AddFloats(std::move(normals_), 3, false);
        const int texture = textured_ ? buffers.AddFloats(std::move(coordinates), 2, false) : -1;
        // The triangle primitives share one set of vertex accessors and differ in their indices
        // and material.
        for (auto &primitive : triangles_) {
            tinygltf::Primitive p;
            p.attributes["POSITION"] = position;
            p.attributes["NORMAL"] = normal;
            if (texture >= 0) p.attributes["TEXCOORD_0"] = texture;
            p.indices = buffers.AddIndices(std::move(primitive.second));
            p.material = primitive.first;
            p.mode = TINYGLTF_MODE_TRIANGLES;
            mesh.primitives.push_back(p);
        }
    }
    if (!lines_.empty() || !points_.empty()) {
        const int position = buffers.AddFloats(std::move(wirePositions_), 3, true);
        // Segments and points index the same position accessor, so one array of wire vertices
        // serves both modes.
        auto add = [&](Primitives &primitives, int mode) {
            for (auto &primitive : primitives) {
                tinygltf::Primitive p;
                p.attributes["POSITION"] = position;
                p.indices = buffers.AddIndices(std::move(primitive.second));
                p.material = primitive.first;
                p.mode = mode;
                mesh.primitives.push_back(p);
            }
        };
        add(lines_, TINYGLTF_MODE_LINE);
        add(points_, TINYGLTF_MODE_POINTS);
    }
    *this = ZylGltfMeshBuilder();
    model.meshes.push_back(mesh);
    return static_cast<int>(model.meshes.size()) - 1;
}
