#include "ZylFacetList.h"

#include <cstddef>

ZylFacetList::ZylFacetList(int, float, const Zyl4x4Matrix &) {}

namespace {

void CopyTriples(std::vector<float> &to, int count, const float *xyz) {
    to.clear();
    if (count <= 0 || !xyz) return;
    to.assign(xyz, xyz + 3 * static_cast<std::size_t>(count));
}

}  // namespace

void ZylFacetList::SetPointList(int count, const float *xyz) { CopyTriples(_points, count, xyz); }

void ZylFacetList::SetNormalList(int count, const float *xyz) { CopyTriples(_normals, count, xyz); }

int ZylFacetList::AddPolygon(ZylRGBA, int vertexCount, const int *coordIndices,
                             const int *normalIndices) {
    if (vertexCount < 3 || !coordIndices) return 0;
    const int points = static_cast<int>(_points.size() / 3);
    const int normals = static_cast<int>(_normals.size() / 3);
    for (int i = 0; i < vertexCount; ++i) {
        if (coordIndices[i] < 0 || coordIndices[i] >= points) return 0;
        if (normalIndices && (normalIndices[i] < 0 || normalIndices[i] >= normals)) return 0;
    }
    return 1;
}

ZylSurfacicRep *ZylFacetList::End(int) { return nullptr; }
