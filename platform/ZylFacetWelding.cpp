#include "ZylFacetWelding.h"

#include <cstring>
#include <memory>

namespace {

// A point keeps up to this many distinct vertices searchable for sharing.
constexpr std::size_t ShareSearchLimit = 64;
// Fewer points than this are not worth splitting over threads.
constexpr std::size_t ParallelPointsLeast = 16384;
// The special points smoothed by one task of a round: a round holds the
// smoothed normals of workers x this many points until they are welded.
constexpr std::size_t PointsPerTask = 4096;

// What one task smoothed: per point its request count, and after one
// another the points' requested normals and their slots' requests.
struct SmoothedPoints {
    std::vector<int> requestCount;
    std::vector<float> requested;
    std::vector<int> slotRequest;
};

// Smooths the special points in rounds: each round the workers smooth
// consecutive runs of special points, each with its own smoother, and then
// the points are welded one after another in point order, exactly as one
// thread would (the smoothing of a point depends on its slots alone).
template <class WeldPoint>
void SmoothSpecialPointsInParallel(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                                   const std::vector<unsigned char> &state,
                                   const std::vector<int> &slotBegin, const int *slots,
                                   const ZylFacetParallelism &parallel, WeldPoint &weldPoint) {
    using State = ZylFacetPointNormals::State;
    struct Pending {
        std::size_t vertex;
        int begin, end;
    };
    const std::size_t tasks = parallel.workers;
    std::vector<ZylFacetSmoother> smoothers;
    smoothers.reserve(tasks);
    for (std::size_t t = 0; t < tasks; ++t) smoothers.emplace_back(polygons, crease);
    // The tasks' room is made here, on the calling thread, for points of up
    // to TypicalSlots corners: workers that allocate get heaps of their own,
    // which hold on to their memory after the import.
    constexpr std::size_t TypicalSlots = 8;
    std::vector<ZylFacetCornerNormals> scratch(tasks);
    std::vector<SmoothedPoints> smoothed(tasks);
    for (std::size_t t = 0; t < tasks; ++t) {
        scratch[t].Prepare(4 * TypicalSlots, 4 * TypicalSlots + 64);
        smoothed[t].requestCount.reserve(PointsPerTask);
        smoothed[t].requested.reserve(3 * TypicalSlots * PointsPerTask);
        smoothed[t].slotRequest.reserve(TypicalSlots * PointsPerTask);
    }
    std::vector<Pending> round;
    round.reserve(tasks * PointsPerTask);
    auto weldRound = [&]() {
        const std::size_t count = round.size();
        parallel.run(tasks, [&](std::size_t t) {
            SmoothedPoints &out = smoothed[t];
            out.requestCount.clear();
            out.requested.clear();
            out.slotRequest.clear();
            ZylFacetCornerNormals &normals = scratch[t];
            for (std::size_t j = count * t / tasks, to = count * (t + 1) / tasks; j < to; ++j) {
                const Pending &point = round[j];
                smoothers[t].Smooth(slots + point.begin, point.end - point.begin, normals);
                out.requestCount.push_back(normals.requestCount);
                out.requested.insert(out.requested.end(), normals.requested.begin(),
                                     normals.requested.begin() + 3 * normals.requestCount);
                out.slotRequest.insert(out.slotRequest.end(), normals.slotRequest.begin(),
                                       normals.slotRequest.begin() + (point.end - point.begin));
            }
        });
        for (std::size_t t = 0; t < tasks; ++t) {
            const SmoothedPoints &out = smoothed[t];
            std::size_t requestAt = 0, slotAt = 0;
            for (std::size_t j = count * t / tasks, k = 0, to = count * (t + 1) / tasks; j < to;
                 ++j, ++k) {
                const Pending &point = round[j];
                weldPoint(point.vertex, point.begin, point.end, out.requestCount[k],
                          out.requested.data() + requestAt, out.slotRequest.data() + slotAt);
                requestAt += 3 * static_cast<std::size_t>(out.requestCount[k]);
                slotAt += static_cast<std::size_t>(point.end - point.begin);
            }
        }
        round.clear();
    };
    std::size_t primary = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (!(state[i] & State::Used)) continue;
        const std::size_t vertex = primary++;
        if (!(state[i] & State::Special)) continue;
        round.push_back({vertex, slotBegin[i + 1], slotBegin[i + 2]});
        if (round.size() == round.capacity()) weldRound();
    }
    if (!round.empty()) weldRound();
}

}  // namespace

ZylFacetVertices ZylWeldFacetVertices(ZylFacetPolygons &polygons, ZylFacetPointNormals &gathered,
                                      const ZylFacetCrease &crease,
                                      const ZylFacetParallelism *parallel) {
    using State = ZylFacetPointNormals::State;
    const std::size_t pointCount = polygons.PointCount();
    const std::size_t polygonCount = polygons.PolygonCount();
    std::vector<int16_t>().swap(gathered.first);
    std::vector<unsigned char> &state = gathered.state;
    state.resize(pointCount, 0);  // every point has its state: no-op
    // The vertex arrays are made in place: the positions over the points,
    // the normals over the sums, each written at or before what it comes
    // from. The smoother reads the points and corners where they are, so
    // they are taken over only at the end.
    ZylFloatArray &positions = polygons.points;
    ZylFloatArray normals = std::move(gathered.sum);
    normals.ResizeZeroed(3 * pointCount);
    std::vector<int> &corners = polygons.cornerPoint;
    auto isSpecial = [&state](int point) {
        return (state[static_cast<std::size_t>(point)] & State::Special) != 0;
    };

    std::size_t used = 0, special = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        if (state[i] & State::Used) ++used;
        if (state[i] & State::Special) ++special;
    }

    // The corners of the special points, by counting sort: the slot of a
    // corner holds its polygon (computed normal) or -(given normal + 2).
    // slotBegin[i + 1] is the first slot of point i (slotBegin[pointCount +
    // 1] the slot count); it is built as counts, then ends, which the fill,
    // in reverse, moves down to the starts.
    std::vector<int> slotBegin;
    std::size_t slotCount = 0;
    if (special > 0) {
        slotBegin.assign(pointCount + 2, 0);
        for (int point : corners)
            if (isSpecial(point)) ++slotBegin[static_cast<std::size_t>(point) + 1];
        for (std::size_t i = 0; i < pointCount; ++i) slotBegin[i + 1] += slotBegin[i];
        slotCount = static_cast<std::size_t>(slotBegin[pointCount]);
        slotBegin[pointCount + 1] = static_cast<int>(slotCount);
    }
    // Every slot is set by the fill below: no need to clear them first.
    std::unique_ptr<int[]> slots(new int[slotCount]);
    for (std::size_t p = polygonCount; special > 0 && p-- > 0;) {
        const int begin = polygons.polygonStart[p], end = polygons.polygonStart[p + 1];
        for (int c = end; c-- > begin;) {
            const std::size_t corner = static_cast<std::size_t>(c);
            if (!isSpecial(corners[corner])) continue;
            const std::size_t slot = static_cast<std::size_t>(
                --slotBegin[static_cast<std::size_t>(corners[corner]) + 1]);
            const int given = polygons.anyGivenNormal ? polygons.cornerNormal[corner] : -1;
            slots[slot] = given >= 0 ? -(given + 2) : static_cast<int>(p);
        }
    }

    // A special point has a vertex for each distinct normal of its corners,
    // and it has at least one corner: there are at most this many vertices.
    // The room not written costs no memory, and is given back at the end.
    const std::size_t vertexLimit = used + slotCount - special;
    if (vertexLimit > pointCount) {
        positions.Reserve(3 * vertexLimit);
        positions.Resize(3 * vertexLimit);
        normals.Reserve(3 * vertexLimit);
        normals.Resize(3 * vertexLimit);
    }

    // The vertex number of each used point that is not special (its rank
    // among the used points: the point's own number when every point is
    // used, which spares the array), and the ordinary points' normals, each
    // written at its vertex number over sums already read.
    const bool allUsed = used == pointCount;
    std::vector<int> pointVertex(allUsed ? 0 : pointCount);
    std::size_t primary = 0;
    const bool split = parallel && parallel->workers > 1 && parallel->run;
    if (allUsed && split && pointCount >= ParallelPointsLeast) {
        // Every point is its own vertex: each normal is written where its
        // sum was, so ranges of points are independent.
        const std::size_t tasks = parallel->workers;
        parallel->run(tasks, [&](std::size_t task) {
            const std::size_t from = pointCount * task / tasks,
                              to = pointCount * (task + 1) / tasks;
            for (std::size_t i = from; i < to; ++i) {
                if (state[i] & State::Special) continue;
                float n[3];
                ZylFacetMeanNormal(&normals[3 * i], n);
                std::memcpy(&normals[3 * i], n, sizeof n);
            }
        });
        primary = pointCount;
    }
    for (std::size_t i = primary; i < pointCount; ++i) {
        const unsigned char pointState = state[i];
        if (!(pointState & State::Used)) continue;
        if (!(pointState & State::Special)) {
            float n[3];
            ZylFacetMeanNormal(&normals[3 * i], n);
            std::memcpy(&normals[3 * primary], n, sizeof n);
            if (!allUsed) pointVertex[i] = static_cast<int>(primary);
        }
        ++primary;
    }

    // The special points' vertices: the first distinct normal at the point's
    // vertex number, over a sum no longer needed, the others after all the
    // used points. The smoother computes the face normals again from the
    // points, which are still in place. Each slot takes its vertex code
    // (vertex number, or -(extra + 1)).
    float shared[3 * ShareSearchLimit];
    int sharedCode[ShareSearchLimit];
    std::vector<int> requestCode;
    int extras = 0;
    // The vertex each further vertex copies its position from, kept as the
    // further vertices are made; the room reserved and not written costs no
    // memory.
    std::vector<int> extraSource;
    extraSource.reserve(vertexLimit - used);
    // Gives the special point of vertex `vertex` and slots begin..end its
    // vertices for the distinct normals the smoother asked for, in order.
    auto weldPoint = [&](std::size_t vertex, int begin, int end, int requestCount,
                         const float *requested, const int *slotRequest) {
        std::size_t sharedCount = 0;
        requestCode.resize(static_cast<std::size_t>(requestCount));
        for (std::size_t r = 0; r < requestCode.size(); ++r) {
            const float *n = &requested[3 * r];
            int &code = requestCode[r];
            std::size_t k = 0;
            while (k < sharedCount && std::memcmp(&shared[3 * k], n, 3 * sizeof(float)) != 0) ++k;
            if (k < sharedCount) {
                code = sharedCode[k];
                continue;
            }
            if (sharedCount == 0) {
                std::memcpy(&normals[3 * vertex], n, 3 * sizeof(float));
                code = static_cast<int>(vertex);
            } else {
                std::memcpy(&normals[3 * (used + static_cast<std::size_t>(extras))], n,
                            3 * sizeof(float));
                code = -(++extras);
                extraSource.push_back(static_cast<int>(vertex));
            }
            if (sharedCount < ShareSearchLimit) {
                std::memcpy(&shared[3 * sharedCount], n, 3 * sizeof(float));
                sharedCode[sharedCount++] = code;
            }
        }
        // The slots are read no more as the smoother's input: each takes its
        // vertex code.
        for (int s = begin; s < end; ++s)
            slots[static_cast<std::size_t>(s)] =
                requestCode[static_cast<std::size_t>(slotRequest[s - begin])];
    };
    if (split && special >= ParallelPointsLeast) {
        SmoothSpecialPointsInParallel(polygons, crease, state, slotBegin, slots.get(), *parallel,
                                      weldPoint);
    } else if (special > 0) {
        ZylFacetSmoother smoother(polygons, crease);
        ZylFacetCornerNormals cornerNormals;
        primary = 0;
        for (std::size_t i = 0; i < pointCount; ++i) {
            const unsigned char pointState = state[i];
            if (!(pointState & State::Used)) continue;
            const std::size_t vertex = primary++;
            if (!(pointState & State::Special)) continue;
            const int begin = slotBegin[i + 1], end = slotBegin[i + 2];
            smoother.Smooth(slots.get() + begin, end - begin, cornerNormals);
            weldPoint(vertex, begin, end, cornerNormals.requestCount,
                      cornerNormals.requested.data(), cornerNormals.slotRequest.data());
        }
    }

    // The positions: the used points moved down to their vertex numbers (the
    // face normals above needed them where they were). The further vertices
    // are copied from their point's vertex once the slots are freed, so that
    // their room is written only then; until then each keeps the number of
    // the vertex it copies.
    primary = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        if (!(state[i] & State::Used)) continue;
        if (primary != i)
            std::memcpy(&positions[3 * primary], &positions[3 * i], 3 * sizeof(float));
        ++primary;
    }

    // Each corner takes its point's vertex, or the code of its slot, met in
    // the same order as the fill (the polygons' corners follow one another):
    // a special point's slot begin moves up over its slots as they are read.
    for (int &point : corners) {
        if (!isSpecial(point)) {
            if (!allUsed) point = pointVertex[static_cast<std::size_t>(point)];
            continue;
        }
        const int code =
            slots[static_cast<std::size_t>(slotBegin[static_cast<std::size_t>(point) + 1]++)];
        point = code >= 0 ? code : static_cast<int>(used) - code - 1;
    }
    std::vector<int>().swap(pointVertex);
    std::vector<int>().swap(slotBegin);
    slots.reset();
    for (std::size_t e = 0; e < extraSource.size(); ++e)
        std::memcpy(&positions[3 * (used + e)],
                    &positions[3 * static_cast<std::size_t>(extraSource[e])], 3 * sizeof(float));
    std::vector<int>().swap(extraSource);

    const std::size_t vertexCount = used + static_cast<std::size_t>(extras);
    positions.Resize(3 * vertexCount);
    positions.ShrinkToFit();
    normals.Resize(3 * vertexCount);
    normals.ShrinkToFit();
    ZylFacetVertices vertices;
    vertices.positions = std::move(positions);
    vertices.normals = std::move(normals);
    vertices.cornerVertex = std::move(corners);
    return vertices;
}
