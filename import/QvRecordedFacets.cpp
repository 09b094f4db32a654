#include "QvRecordedFacets.h"

#include "ZylFacetList.h"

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

void QvRecordedFacets::Reserve(long long corners) {
    if (corners <= 0) return;
    _corners.reserve(static_cast<std::size_t>(corners));
    // Triangles at the least: a polygon of 3 corners and its -1 each.
    const std::size_t polygons = static_cast<std::size_t>(corners / 4 + 1);
    _colours.reserve(polygons);
    _counts.reserve(polygons);
}

void QvRecordedFacets::AddPolygon(ZylRGBA colour, int count, const int *coordIndices,
                                  const int *normalIndices) {
    if (count < 0) count = 0;
    _colours.push_back(colour);
    _counts.push_back(count);
    _corners.insert(_corners.end(), coordIndices, coordIndices + count);
    if (normalIndices)
        _cornerNormals.insert(_cornerNormals.end(), normalIndices, normalIndices + count);
    // A simple polygon makes n - 2 triangles; one that crosses itself has at
    // most n (n - 1) / 2 crossings, and a triangulation of its n points and
    // crossings at most twice as many triangles as points.
    const long long n = count;
    const long long most = n <= 3 ? 1 : n * n + n;
    _mostTriangles = most > LLONG_MAX - _mostTriangles ? LLONG_MAX : _mostTriangles + most;
}

void QvRecordedFacets::FeedTo(ZylFacetList &list) const {
    list.SetPointList(static_cast<int>(_points.size() / 3),
                      _points.empty() ? nullptr : _points.data());
    if (!_normals.empty())
        list.SetNormalList(static_cast<int>(_normals.size() / 3), _normals.data());
    std::size_t first = 0;
    for (std::size_t p = 0; p < _counts.size(); ++p) {
        const int count = _counts[p];
        list.AddPolygon(_colours[p], count, _corners.data() + first,
                        _normals.empty() ? nullptr : _cornerNormals.data() + first);
        first += static_cast<std::size_t>(count);
    }
}
