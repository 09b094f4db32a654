#ifndef ZYL_GLTF_WIRE_READER_H
#define ZYL_GLTF_WIRE_READER_H

// Reads line and point primitives into a mesh builder's wire vertices: every
// segment of a line (separate segments, open polyline or closed loop) goes
// into the material's LINES primitive, every marker point into its POINTS
// primitive. A line whose points were released draws nothing.

class Zyl3DLineGP;
class Zyl3DMarkerGP;
class Zyl3DPointListGP;
class ZylGltfMeshBuilder;

void ZylGltfAddLine(const Zyl3DLineGP &line, int material, ZylGltfMeshBuilder &mesh);
// An open polyline through all the points.
void ZylGltfAddPolyline(const Zyl3DPointListGP &polyline, int material, ZylGltfMeshBuilder &mesh);
void ZylGltfAddMarker(const Zyl3DMarkerGP &marker, int material, ZylGltfMeshBuilder &mesh);

#endif
