#ifndef ZYL_GLTF_MESH_BUILDER_H
#define ZYL_GLTF_MESH_BUILDER_H

// The geometry of one glTF mesh while a rep (or a bag's lines and points) is
// being read, and its writing into the model.
//
// Surface vertices (position, normal) serve the triangle primitives, one
// primitive per material; wire vertices (position only) serve one LINES and
// one POINTS primitive per material. Positions that are not finite are stored
// as 0. A normal that is missing, not finite or of zero length is replaced
// by the normal of the triangles around its vertex (or +Z when they have
// none), because glTF requires unit normals.
//
// With a texture mapping, the surface vertices get the coordinates given
// with SetTextureCoordinates, or else the default VRML 1.0 texture
// coordinates over the surface's box (ZylDefaultTextureMapping). glTF's T
// axis points down the image, VRML's up, so glTF gets 1 - T.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ZylGltfBufferWriter;

namespace tinygltf {
class Model;
}

class ZylGltfMeshBuilder {
public:
    ZylGltfMeshBuilder() = default;
    ZylGltfMeshBuilder(const ZylGltfMeshBuilder &) = delete;
    ZylGltfMeshBuilder &operator=(const ZylGltfMeshBuilder &) = delete;
    ZylGltfMeshBuilder(ZylGltfMeshBuilder &&) = default;
    ZylGltfMeshBuilder &operator=(ZylGltfMeshBuilder &&) = default;

    // `normal` may be null (missing); `st` (S and T) is the vertex's own
    // texture coordinate when the mesh has given ones (null: 0, 0).
    uint32_t AddSurfaceVertex(const float *position, const float *normal,
                              const float *st = nullptr);
    // `count` vertices with the first `normalCount` normals (3 floats each),
    // as AddSurfaceVertex would add them one by one. When they are the first
    // ones and need no change (finite positions, unit normals), the mesh
    // uses the arrays in place: they must stay unchanged until the file is
    // written.
    void AddSurfaceVertices(const float *positions, const float *normals, size_t count,
                            size_t normalCount);
    uint32_t SurfaceVertexCount() const {
        return static_cast<uint32_t>(lentCount_ + positions_.size() / 3);
    }
    void AddTriangle(int material, uint32_t a, uint32_t b, uint32_t c);
    // The vertex indices of a material's triangles, three per triangle, for
    // a reader that appends whole faces (the indices must name surface vertices).
    std::vector<uint32_t> &TriangleIndices(int material);
    // Room for that many more surface vertices, or triangles of a material
    // (a large face goes in without regrowing its arrays).
    void ReserveSurfaceVertices(size_t count);
    void ReserveTriangles(int material, size_t count);

    uint32_t AddWireVertex(const float *position);
    void AddSegment(int material, uint32_t a, uint32_t b);
    void AddPoint(int material, uint32_t a);

    void SetTextureMapping(bool on) { textured_ = on; }
    // The texture coordinates (S, T, VRML's T up) of the first `count`
    // surface vertices, used in place of the default mapping; the array must
    // stay unchanged until the file is written. Vertices added later take
    // the `st` they are added with.
    void SetTextureCoordinates(const float *st, size_t count) {
        givenST_ = st;
        givenCount_ = count;
        given_ = true;
    }
    bool IsEmpty() const;

    // Writes the accessors and the mesh, named `name` (none when empty), with
    // the kind of shape it comes from as its extras' "shape" (for instance
    // "cone"; none when null); returns the mesh index, or -1 when there is nothing to draw
    // (glTF forbids a mesh without primitives). The arrays go to `buffers`:
    // the builder is left empty.
    int Write(tinygltf::Model &model, ZylGltfBufferWriter &buffers, const std::string &name,
              const char *shape);

private:
    using Primitives = std::vector<std::pair<int, std::vector<uint32_t>>>;
    static std::vector<uint32_t> &IndicesOf(Primitives &primitives, int material);
    void RepairNormals();
    std::vector<float> TextureCoordinates() const;
    // Copies lent vertices into the builder's arrays, before one is added.
    void CopyLentVertices();
    const float *SurfacePositions() const {
        return lentCount_ > 0 ? lentPositions_ : positions_.data();
    }

    // The surface vertices: lent arrays or the builder's own, not both.
    const float *lentPositions_ = nullptr, *lentNormals_ = nullptr;
    size_t lentCount_ = 0;
    std::vector<float> positions_, normals_;
    std::vector<uint32_t> badNormals_;
    std::vector<float> wirePositions_;
    Primitives triangles_, lines_, points_;
    int lastTriangleMaterial_ = -1;  // the primitive used last, found without a search
    size_t lastTriangleSlot_ = 0;
    bool textured_ = false;
    // Given texture coordinates: lent for the first vertices, own for the rest.
    bool given_ = false;
    const float *givenST_ = nullptr;
    size_t givenCount_ = 0;
    std::vector<float> addedST_;
};

#endif
