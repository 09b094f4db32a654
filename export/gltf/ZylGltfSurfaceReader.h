#ifndef ZYL_GLTF_SURFACE_READER_H
#define ZYL_GLTF_SURFACE_READER_H

// Reads the faces of a surfacic rep into a mesh builder: the triangles of
// their strips, fans and isolated triangles, one primitive per face look.
//
// Faces on the rep's shared vertex buffer index the buffer's vertices, which
// go into the mesh once, normals included. A face with one normal for all its
// vertices (a planar face) and a face with vertices of its own get copies of
// the vertices they use, so that each keeps its own normals.

#include <cstdint>
#include <functional>
#include <vector>

class Zyl3DBoundingGP;
class ZylGltfMeshBuilder;
class ZylSurfacicRep;

// A face's data, read once and handed back to the face at the end (a curved
// pipe makes the arrays for each reader).
struct ZylGltfFaceData {
    explicit ZylGltfFaceData(const Zyl3DBoundingGP &face);
    ~ZylGltfFaceData();
    ZylGltfFaceData(const ZylGltfFaceData &) = delete;
    ZylGltfFaceData &operator=(const ZylGltfFaceData &) = delete;

    int storageFlags = 0;
    const float *vertices = nullptr, *normals = nullptr;
    int vertexFloatCount = 0, normalFloatCount = 0;
    const int *triangles = nullptr, *strips = nullptr, *stripLengths = nullptr, *fans = nullptr,
              *fanLengths = nullptr;
    int triangleCount = 0, stripCount = 0, fanCount = 0;

private:
    const Zyl3DBoundingGP &face_;
};

// Appends the vertex numbers (float offset / 3) of a face's triangles, three
// per triangle, in the winding of the VRML export: a strip's every second
// triangle is turned so that all keep the strip's orientation.
void ZylGltfFaceTriangles(const ZylGltfFaceData &face, std::vector<uint32_t> &triangles);

class ZylGltfSurfaceReader {
public:
    // The material of face `index` (the look is the caller's business).
    using FaceMaterial = std::function<int(int index)>;

    ZylGltfSurfaceReader() = default;
    ZylGltfSurfaceReader(const ZylGltfSurfaceReader &) = delete;
    ZylGltfSurfaceReader &operator=(const ZylGltfSurfaceReader &) = delete;

    // `st`: the texture coordinates of the rep's shared vertex buffer (two
    // floats a vertex), or null.
    void Read(const ZylSurfacicRep &rep, const FaceMaterial &materialOf, ZylGltfMeshBuilder &mesh,
              const float *st = nullptr);
    // One face with its own material, outside a surfacic rep (custom reps, pipes).
    void ReadFace(const Zyl3DBoundingGP &face, int material, ZylGltfMeshBuilder &mesh);

private:
    void AddFace(const Zyl3DBoundingGP &face, int material, bool onBase, ZylGltfMeshBuilder &mesh,
                 const float *st = nullptr);

    std::vector<uint32_t> triangles_;
    // Copied vertices of the current face: mesh index per vertex number, valid
    // where the stamp equals the current face's.
    std::vector<uint32_t> copied_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
};

#endif
