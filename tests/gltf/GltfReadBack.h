#ifndef ZYL_TEST_GLTF_READ_BACK_H
#define ZYL_TEST_GLTF_READ_BACK_H

// A written glTF file read back with tinygltf, and what its default scene
// draws in world space (node transforms composed from the root down).

#include <array>
#include <map>
#include <string>

#include <tiny_gltf.h>

// Triangles of the meshes made from cylinder, cone and sphere reps (told by
// the "shape" of the mesh's extras) are counted apart from the surfaces'.
struct GltfFigures {
    long triangles = 0;
    double area = 0;  // square metres (or scene units)
    long solidTriangles = 0;
    double solidArea = 0;
    // Triangles whose winding faces away from their vertex normals (seen
    // with the node matrices, a mirroring one turning the front face round).
    long woundAgainstNormals = 0;
    long segments = 0;
    double length = 0;
    long points = 0;
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};  // bounding box of drawn vertices
    bool empty = true;                               // no vertex drawn
    // The bounding box of the vertices drawn by the meshes of each shape:
    // xmin, ymin, zmin, xmax, ymax, zmax.
    std::map<std::string, std::array<double, 6>> boxes;
};

// The "shape" of the mesh's extras ("surface", "cone", ...), empty when none.
std::string GltfMeshShape(const tinygltf::Mesh &mesh);

// False (with the loader's message in `error`) when the file does not load.
bool LoadGltf(const std::string &path, tinygltf::Model &model, std::string &error);
GltfFigures MeasureGltf(const tinygltf::Model &model);

#endif
