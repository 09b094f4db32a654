#include "ZylFacetList.h"

#include "ZylFacetRepBuilder.h"
#include "ZylFacetVector.h"
#include "ZylFacetWelding.h"
#include "ZylSurfacicRep.h"

#include <algorithm>

namespace {

// Fewer points than this are placed on the caller's thread alone.
constexpr std::size_t ParallelPointsLeast = 65536;

}  // namespace

ZylFacetList::ZylFacetList(int vertexOrder, float creaseAngle, const Zyl4x4Matrix &placement)
    : _placement(placement), _crease(creaseAngle) {
    // A mirroring placement turns the winding round; turning it back keeps
    // the front faces in front.
    const bool mirrored = placement.GetDeterminant() < 0;
    _polygons.flip = (vertexOrder == 2) != mirrored;
}

ZylFacetList::~ZylFacetList() = default;

namespace {

// Polygons per batch: their normals and fan starts are a few MiB.
constexpr std::size_t PolygonBatch = 1 << 16;
// Fewer than this are found on the caller's thread.
constexpr std::size_t QuadsWorthSplitting = 4096;
// Lists of fewer points add each polygon at once.
constexpr std::size_t BatchedFromPoints = 16384;

}  // namespace

void ZylFacetList::ClearPolygons() {
    _batchCorners.clear();
    _batchColours.clear();
    _batchCornerCount = 0;
    _polygons.ClearPolygons();
    _pointNormals.Clear();
    _colours.Clear();
}

void ZylFacetList::SetPointList(int count, const float *xyz) {
    _batchSmall = false;
    _polygons.inputPointCount = 0;
    _polygons.points.Clear();
    ClearPolygons();
    if (!xyz || count <= 0) return;
    const std::size_t n = std::min(static_cast<std::size_t>(count), ZylFacetPolygons::MaxCorners);
    _polygons.points.Resize(3 * n);
    const float *m = _placement.GetCoefficients();
    float *const placed = _polygons.points.Data();
    auto place = [m, xyz, placed](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const double x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
            float *out = &placed[3 * i];
            out[0] = static_cast<float>(x * m[0] + y * m[4] + z * m[8] + m[12]);
            out[1] = static_cast<float>(x * m[1] + y * m[5] + z * m[9] + m[13]);
            out[2] = static_cast<float>(x * m[2] + y * m[6] + z * m[10] + m[14]);
        }
    };
    // Each point is placed on its own: ranges of them may go to the workers.
    if (_parallel && _parallel->workers > 1 && _parallel->run && n >= ParallelPointsLeast) {
        const std::size_t tasks = _parallel->workers;
        _parallel->run(tasks, [&](std::size_t t) { place(n * t / tasks, n * (t + 1) / tasks); });
    } else {
        place(0, n);
    }
    _polygons.inputPointCount = static_cast<int>(n);
    // The same rule for every number of workers, so that the answers of
    // AddPolygon do not depend on them.
    _batchSmall = n >= BatchedFromPoints;
    // Room for a mesh as large as the point list suggests (a grid has about
    // one quad per point, each of which may come as two triangles), so that
    // the arrays do not move while they grow; room not written costs no
    // memory.
    _polygons.cornerPoint.reserve(6 * n);
    _polygons.polygonStart.reserve(2 * n + 1);
}

void ZylFacetList::SetNormalList(int count, const float *xyz) {
    _polygons.normals.clear();
    _polygons.normalCount = 0;
    ClearPolygons();
    if (!xyz || count <= 0) return;
    // Normals go through the inverse transpose of the axis part, which is the
    // cofactor matrix over the determinant; only the determinant's sign
    // matters before normalising.
    const float *m = _placement.GetCoefficients();
    auto a = [m](int r, int c) { return double(m[4 * r + c]); };
    double cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    const double det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    const double sign = det < 0 ? -1.0 : 1.0;
    const std::size_t n = static_cast<std::size_t>(count);
    _polygons.normals.resize(3 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = xyz[3 * i], y = xyz[3 * i + 1], z = xyz[3 * i + 2];
        const ZylFacetVec3 placed = {sign * (x * cof[0][0] + y * cof[1][0] + z * cof[2][0]),
                                     sign * (x * cof[0][1] + y * cof[1][1] + z * cof[2][1]),
                                     sign * (x * cof[0][2] + y * cof[1][2] + z * cof[2][2])};
        ZylFacetNormalised(placed, &_polygons.normals[3 * i]);
    }
    _polygons.normalCount = count;
}

int ZylFacetList::AddPolygon(ZylRGBA colour, int vertexCount, const int *coordIndices,
                             const int *normalIndices) {
    if (vertexCount < 3 || !coordIndices) return 0;
    for (int k = 0; k < vertexCount; ++k)
        if (coordIndices[k] < 0 || coordIndices[k] >= _polygons.inputPointCount) return 0;
    if (_polygons.cornerPoint.size() + _batchCornerCount + static_cast<std::size_t>(vertexCount) >
        ZylFacetPolygons::MaxCorners)
        return 0;
    if (_batchSmall && (vertexCount == 3 || vertexCount == 4) && !normalIndices) {
        _batchCorners.insert(_batchCorners.end(), coordIndices, coordIndices + vertexCount);
        if (vertexCount == 3) _batchCorners.push_back(-1);
        _batchColours.push_back(colour);
        _batchCornerCount += static_cast<std::size_t>(vertexCount);
        if (_batchColours.size() == PolygonBatch) FlushBatch();
        return vertexCount - 2;
    }
    if (!_batchColours.empty()) FlushBatch();
    double normal[3];
    int fanStart = 0;
    if (vertexCount > 3) {
        _polygons.NewellNormal(coordIndices, vertexCount, normal);
        fanStart = ZylFacetTriangulator::FanStart(_polygons, vertexCount, coordIndices, normal);
    }
    return AddChecked(colour, vertexCount, coordIndices, normalIndices,
                      vertexCount > 3 ? normal : nullptr, fanStart);
}

int ZylFacetList::AddChecked(ZylRGBA colour, int vertexCount, const int *coordIndices,
                             const int *normalIndices, const double normal[3], int fanStart) {
    const int polygon = static_cast<int>(_polygons.PolygonCount());
    const std::size_t first = _polygons.cornerPoint.size();
    _polygons.AppendCorners(vertexCount, coordIndices, normalIndices);
    // A large list that End may spread over workers gathers its points'
    // normals there; any other gathers them now, while the polygon's points
    // are at hand.
    const bool gatherNow = _pointNormals.gathered == static_cast<std::size_t>(polygon) &&
                           !ZylFacetPointNormals::WorthSplitting(
                               _parallel, static_cast<std::size_t>(_polygons.inputPointCount));
    int made = 1;
    bool fellBack = false;
    if (vertexCount == 3) {
        // A triangle is its own fan, whatever its shape.
        ++_polygons.triangleCount;
        if (gatherNow) {
            double triangleNormal[3];
            _polygons.NewellNormal(coordIndices, vertexCount, triangleNormal);
            _pointNormals.Add(_polygons, first, triangleNormal, _crease);
        }
    } else {
        made = _triangulator.TriangulateFrom(_polygons, first, vertexCount, coordIndices, normal,
                                             fanStart);
        fellBack = _triangulator.FellBack();
        if (gatherNow) _pointNormals.Add(_polygons, first, normal, _crease);
    }
    _colours.Add(polygon, colour);
    _polygons.EndPolygon();
    return fellBack ? -made : made;
}

void ZylFacetList::FlushBatch() {
    const std::size_t count = _batchColours.size();
    if (count == 0) return;
    // The normals and fan starts depend on the points and corners alone, so
    // they are the same wherever they are found; the polygons are then added
    // in order.
    _batchNormals.resize(3 * count);
    _batchFanStarts.resize(count);
    double *const normals = _batchNormals.data();
    int *const fanStarts = _batchFanStarts.data();
    auto find = [&](std::size_t begin, std::size_t end) {
        for (std::size_t q = begin; q < end; ++q) {
            const int *corners = &_batchCorners[4 * q];
            if (corners[3] < 0) continue;  // a triangle needs neither
            _polygons.NewellNormal(corners, 4, &normals[3 * q]);
            fanStarts[q] = ZylFacetTriangulator::FanStart(_polygons, 4, corners, &normals[3 * q]);
        }
    };
    if (_parallel && _parallel->workers > 1 && _parallel->run && count >= QuadsWorthSplitting) {
        const std::size_t parts = std::min<std::size_t>(4 * _parallel->workers, count);
        _parallel->run(parts, [&](std::size_t part) {
            find(count * part / parts, count * (part + 1) / parts);
        });
    } else {
        find(0, count);
    }
    for (std::size_t q = 0; q < count; ++q) {
        const int *corners = &_batchCorners[4 * q];
        if (corners[3] < 0)
            AddChecked(_batchColours[q], 3, corners, nullptr, nullptr, 0);
        else
            AddChecked(_batchColours[q], 4, corners, nullptr, &normals[3 * q], fanStarts[q]);
    }
    _batchCorners.clear();
    _batchColours.clear();
    _batchCornerCount = 0;
}

ZylSurfacicRep *ZylFacetList::End(int objectType) {
    FlushBatch();
    // The batch's room is not needed past this point.
    std::vector<int>().swap(_batchCorners);
    std::vector<ZylRGBA>().swap(_batchColours);
    std::vector<double>().swap(_batchNormals);
    std::vector<int>().swap(_batchFanStarts);
    ZylSurfacicRep *rep = nullptr;
    if (_polygons.triangleCount > 0) {
        _pointNormals.Gather(_polygons, _crease, _parallel);
        ZylFacetVertices vertices =
            ZylWeldFacetVertices(_polygons, _pointNormals, _crease, _parallel);
        // The given normals are in the vertices now.
        std::vector<int>().swap(_polygons.cornerNormal);
        _polygons.anyGivenNormal = false;
        std::vector<float>().swap(_polygons.normals);
        rep = ZylBuildFacetRep(std::move(vertices), _polygons, _colours, objectType, _parallel);
    }
    _polygons.inputPointCount = 0;
    _polygons.normalCount = 0;
    _polygons.points.Free();
    _polygons.normals.clear();
    ClearPolygons();
    _pointNormals.sum.Free();
    return rep;
}
