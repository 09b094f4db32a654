/*
 * Turns line and marker points into wire vertices and joins them into segments or point entries of
 * the mesh builder. The line functions check their input before adding vertices, so a rejected
 * line leaves the builder untouched. Segments then name their ends by offset from the first vertex
 * added.
 */
#include "ZylGltfWireReader.h"

#include <cstdint>

#include "Zyl3DLineGP.h"
#include "Zyl3DMarkerGP.h"
#include "ZylGltfMeshBuilder.h"

namespace {

// Adds the points; returns the index of the first one.
uint32_t AddPoints(const float *points, int count, ZylGltfMeshBuilder &mesh) {
    // Callers reach point i as first + i, which holds only if AddWireVertex numbers these points
    // consecutively.
    uint32_t first = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t index = mesh.AddWireVertex(points + 3 * i);
        if (i == 0) first = index;
    }
    return first;
}

}  // namespace

void ZylGltfAddLine(const Zyl3DLineGP &line, int material, ZylGltfMeshBuilder &mesh) {
    const float *points = line.GetPoints();
    const int n = line.GetPointCount();
    if (points == nullptr || n < 2 || line.GetStorageState() == Zyl3DPointListGP::StateReleased)
        return;
    const int type = line.GetLineType();
    if (type != Zyl3DLineGP::Segments && type != Zyl3DLineGP::Polyline &&
        type != Zyl3DLineGP::ClosedLoop)
        return;
    const uint32_t first = AddPoints(points, n, mesh);
    if (type == Zyl3DLineGP::Segments) {
        // Points pair up as 0-1, 2-3; with five points the last one starts no segment.
        for (int i = 0; i + 1 < n; i += 2) mesh.AddSegment(material, first + i, first + i + 1);
        return;
    }
    for (int i = 0; i + 1 < n; ++i) mesh.AddSegment(material, first + i, first + i + 1);
    // Three points give 0-1 and 1-2 above, then 2-0 here.
    if (type == Zyl3DLineGP::ClosedLoop) mesh.AddSegment(material, first + n - 1, first);
}

void ZylGltfAddPolyline(const Zyl3DPointListGP &polyline, int material, ZylGltfMeshBuilder &mesh) {
    const float *points = polyline.GetPoints();
    const int n = polyline.GetPointCount();
    if (points == nullptr || n < 2) return;
    const uint32_t first = AddPoints(points, n, mesh);
    for (int i = 0; i + 1 < n; ++i) mesh.AddSegment(material, first + i, first + i + 1);
}

void ZylGltfAddMarker(const Zyl3DMarkerGP &marker, int material, ZylGltfMeshBuilder &mesh) {
    // The same flag selects both the array and the count; mixing them could read past a single
    // point.
    const float *points = marker.GetSeveralPoints() ? marker.GetPoints() : marker.GetPoint();
    const int n = marker.GetSeveralPoints() ? marker.GetPointCount() : 1;
    if (points == nullptr) return;
    for (int i = 0; i < n; ++i) mesh.AddPoint(material, mesh.AddWireVertex(points + 3 * i));
}
