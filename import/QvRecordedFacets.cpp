#include "QvRecordedFacets.h"

namespace {

void CopyTriples(std::vector<float> &to, int count, const float *xyz) {
    to.clear();
    if (xyz && count > 0) to.assign(xyz, xyz + 3 * static_cast<std::size_t>(count));
}

}  // namespace

void QvRecordedFacets::SetPoints(int count, const float *xyz) { CopyTriples(_points, count, xyz); }

void QvRecordedFacets::SetNormals(int count, const float *xyz) {
    CopyTriples(_normals, count, xyz);
}

bool QvRecordedFacets::AddPolygon(ZylRGBA colour, int count, const int *coordIndices,
                                  const int *normalIndices) {
    if (count < 0 || count > kMostCorners) return false;
    _colours.push_back(colour);
    _counts.push_back(count);
    _corners.insert(_corners.end(), coordIndices, coordIndices + count);
    _withNormals.push_back(normalIndices != nullptr);
    if (normalIndices)
        _cornerNormals.insert(_cornerNormals.end(), normalIndices, normalIndices + count);
    else
        _cornerNormals.insert(_cornerNormals.end(), static_cast<std::size_t>(count), -1);
    // A simple polygon makes n - 2 triangles; one that crosses itself has at
    // most n (n - 1) / 2 crossings, and a triangulation of its n points and
    // crossings at most twice as many triangles as points.
    const long long n = count;
    _mostTriangles += n <= 3 ? 1 : n * n + n;
    return true;
}
