#ifndef ZYL_GLTF_SOLIDS_H
#define ZYL_GLTF_SOLIDS_H

// Triangle meshes of the platform's parametric solids, which glTF cannot
// describe otherwise. Every triangle faces outwards and every vertex carries
// the surface normal of the smooth solid.
//
// Cylinder rep: sides and both caps in the frame of its cylinder primitive
//   (second direction, axis, third direction, each of unit length, and its
//   centre), as the VRML export places its VRML Cylinder, with
//   ZylGltfCylinderSides sides; from the rep's first radius at the bottom to
//   its last at the top (a truncated cone has two).
// Cone rep: its sides and its base disk, with the rep's number of sides.
// Sphere rep: the rep's number of subdivisions as meridians and half as many
//   parallels; the triangles next to the poles are single ones.

class Zyl3DCylinderRep;
class Zyl3DSimpleConeRep;
class Zyl3DSimpleSphereRep;
class ZylGltfMeshBuilder;

constexpr int ZylGltfCylinderSides = 32;

// Each returns false when the rep has nothing to draw (no cylinder primitive).
bool ZylGltfAddCylinder(const Zyl3DCylinderRep &rep, int material, ZylGltfMeshBuilder &mesh);
bool ZylGltfAddCone(const Zyl3DSimpleConeRep &rep, int material, ZylGltfMeshBuilder &mesh);
bool ZylGltfAddSphere(const Zyl3DSimpleSphereRep &rep, int material, ZylGltfMeshBuilder &mesh);

#endif
