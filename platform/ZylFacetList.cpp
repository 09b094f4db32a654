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

ZylFacetList::~ZylFacetList() {
    // The batch in flight reads and writes the list: it ends first. What
    // its adding threw goes with the list.
    try {
        WaitForFlight();
    } catch (...) {}
}

namespace {

// Polygons per batch: their normals and fan starts are a few MiB.
constexpr std::size_t PolygonBatch = 1 << 16;
// Fewer than this are found on the caller's thread.
constexpr std::size_t QuadsWorthSplitting = 4096;
// Lists of fewer points add each polygon at once.
constexpr std::size_t BatchedFromPoints = 16384;

}  // namespace

void ZylFacetList::SetParallelism(const ZylFacetParallelism *parallel) {
    WaitForFlight();
    _parallel = parallel;
}

void ZylFacetList::ClearPolygons() {
    WaitForFlight();
    _batch.Clear();
    _polygons.ClearPolygons();
    _pointNormals.Clear();
    _colours.Clear();
}

void ZylFacetList::SetPointList(int count, const float *xyz) {
    WaitForFlight();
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
    WaitForFlight();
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
    if (CornersAdded() + _batch.cornerCount + static_cast<std::size_t>(vertexCount) >
        ZylFacetPolygons::MaxCorners)
        return 0;
    if (_batchSmall && (vertexCount == 3 || vertexCount == 4) && !normalIndices) {
        if (_batch.Size() == 0) {
            _batch.corners.Reserve(4 * PolygonBatch);
            _batch.colours.Reserve(PolygonBatch);
        }
        const std::size_t at = _batch.corners.Size();
        _batch.corners.Resize(at + 4);
        int *const ring = &_batch.corners[at];
        for (int k = 0; k < vertexCount; ++k) ring[k] = coordIndices[k];
        if (vertexCount == 3) ring[3] = -1;
        _batch.colours.Append(&colour, 1);
        _batch.cornerCount += static_cast<std::size_t>(vertexCount);
        if (_batch.Size() == PolygonBatch) FlushBatch(true);
        return vertexCount - 2;
    }
    FlushBatch();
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

void ZylFacetList::FlushBatch(bool mayPost) {
    WaitForFlight();
    const std::size_t count = _batch.Size();
    if (count == 0) return;
    // The normals and fan starts depend on the points and corners alone, so
    // they are the same wherever they are found; the polygons are then added
    // in order.
    _batch.normals.Resize(3 * count);
    _batch.fanStarts.Resize(count);
    double *const normals = _batch.normals.Data();
    int *const fanStarts = _batch.fanStarts.Data();
    auto find = [&](std::size_t begin, std::size_t end) {
        for (std::size_t q = begin; q < end; ++q) {
            const int *corners = &_batch.corners[4 * q];
            if (corners[3] < 0) {  // a triangle needs neither
                fanStarts[q] = 0;
                continue;
            }
            _polygons.NewellNormal(corners, 4, &normals[3 * q]);
            fanStarts[q] = ZylFacetTriangulator::FanStart(_polygons, 4, corners, &normals[3 * q]);
        }
    };
    const bool split =
        _parallel && _parallel->workers > 1 && _parallel->run && count >= QuadsWorthSplitting;
    if (split) {
        const std::size_t parts = std::min<std::size_t>(4 * _parallel->workers, count);
        _parallel->run(parts, [&](std::size_t part) {
            find(count * part / parts, count * (part + 1) / parts);
        });
    } else {
        find(0, count);
    }
    // In flight the batch touches the corners, the polygons' starts, the
    // triangle count and the colours only: no polygon may take the
    // tessellator (which adds points and corners), and the points' normals
    // must be gathered at the end, not as the polygons come.
    const bool post =
        mayPost && split && _parallel->post &&
        ZylFacetPointNormals::WorthSplitting(_parallel,
                                             static_cast<std::size_t>(_polygons.inputPointCount)) &&
        std::none_of(fanStarts, fanStarts + count, [](int start) { return start < 0; });
    if (post) {
        _flightCornerEnd = _polygons.cornerPoint.size() + _batch.cornerCount;
        std::swap(_flight, _batch);
        _flightDone = false;
        _flightFailure = nullptr;
        // In flight once posted: a post that throws (memory) leaves the
        // batch where it was and nothing to wait for.
        auto addFlight = [this] {
            std::exception_ptr failure;
            try {
                AddBatch(_flight);
            } catch (...) {
                failure = std::current_exception();
            }
            // Notified under the lock: once the list sees the flight done it
            // may go.
            std::lock_guard<std::mutex> lock(_flightMutex);
            _flightFailure = failure;
            _flightDone = true;
            _flightEnded.notify_all();
        };
        try {
            _parallel->post(addFlight);
        } catch (...) {
            std::swap(_flight, _batch);
            throw;
        }
        _flightBusy = true;
    } else {
        AddBatch(_batch);
    }
    _batch.Clear();
}

void ZylFacetList::AddBatch(const Batch &batch) {
    for (std::size_t q = 0; q < batch.Size(); ++q) {
        const int *ring = &batch.corners[4 * q];
        if (ring[3] < 0)
            AddChecked(batch.colours[q], 3, ring, nullptr, nullptr, 0);
        else
            AddChecked(batch.colours[q], 4, ring, nullptr, &batch.normals[3 * q],
                       batch.fanStarts[q]);
    }
}

void ZylFacetList::WaitForFlight() {
    if (!_flightBusy) return;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_flightMutex);
            if (_flightDone) break;
        }
        // Rather than idle, the queued jobs (the flight among them).
        if (_parallel && _parallel->helpQueued && _parallel->helpQueued()) continue;
        std::unique_lock<std::mutex> lock(_flightMutex);
        _flightEnded.wait(lock, [this] { return _flightDone; });
        break;
    }
    _flightBusy = false;
    _flight.Clear();
    std::exception_ptr failure;
    {
        std::lock_guard<std::mutex> lock(_flightMutex);
        failure = _flightFailure;
        _flightFailure = nullptr;
    }
    if (failure) std::rethrow_exception(failure);
}

ZylSurfacicRep *ZylFacetList::End(int objectType) {
    FlushBatch();
    // The batches' room is not needed past this point.
    _batch.Free();
    _flight.Free();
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
