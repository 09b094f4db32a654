#include "ZylFacetWelding.h"

#include "ZylFacetCornerRanges.h"

#include <algorithm>
#include <cstring>

namespace {

// A point keeps up to this many distinct vertices searchable for sharing.
constexpr std::size_t ShareSearchLimit = 64;
// Fewer points than this are not worth splitting over threads.
constexpr std::size_t ParallelPointsLeast = 16384;
// The special points smoothed by one task of a round: a round holds the
// smoothed normals of workers x this many points until they are welded.
constexpr std::size_t PointsPerTask = 4096;

// A special point's vertices: one per distinct normal its corners ask for,
// in the order they are first asked for. Code 0 is the point's own vertex,
// code k >= 1 its k-th further vertex. Only the first ShareSearchLimit
// distinct normals are searched, which bounds the work per point: a normal
// asked for after them that is not among them gets a vertex of its own.
struct PointVertices {
    std::vector<float> codeNormal;  // 3 floats a code
    std::vector<int> requestCode;   // per request
    int codeCount = 0;

    void Make(int requestCount, const float *requested) {
        const std::size_t requests = static_cast<std::size_t>(requestCount);
        if (requestCode.size() < requests) requestCode.resize(requests);
        if (codeNormal.size() < 3 * requests) codeNormal.resize(3 * requests);
        float shared[3 * ShareSearchLimit];
        int sharedCode[ShareSearchLimit];
        std::size_t sharedCount = 0;
        codeCount = 0;
        for (std::size_t r = 0; r < requests; ++r) {
            const float *n = &requested[3 * r];
            std::size_t k = 0;
            while (k < sharedCount && std::memcmp(&shared[3 * k], n, 3 * sizeof(float)) != 0) ++k;
            if (k < sharedCount) {
                requestCode[r] = sharedCode[k];
                continue;
            }
            const int code = codeCount++;
            std::memcpy(&codeNormal[3 * static_cast<std::size_t>(code)], n, 3 * sizeof(float));
            requestCode[r] = code;
            if (sharedCount < ShareSearchLimit) {
                std::memcpy(&shared[3 * sharedCount], n, 3 * sizeof(float));
                sharedCode[sharedCount++] = code;
            }
        }
    }
};

// A special point's count of further vertices is kept in the high bits of
// its state byte (the gathering's flags below them are read no more), up to
// ManyExtras - 1; a point with more has ManyExtras there, and its count in
// the list of such counts, in point order. The further vertices' positions
// are copied from these counts once the slots are freed.
constexpr int ExtrasShift = 3;
constexpr unsigned ManyExtras = 0xffu >> ExtrasShift;

// Where the special points' vertices go: the first at the point's vertex
// number, the further ones after all the used points, numbered on from
// `base`, the further vertices of the points before; each slot takes its
// vertex code (vertex number, or -(further vertex + 1)).
struct SpecialVertexPlacer {
    ZylFloatArray &normals;
    int *slots;
    unsigned char *state;
    std::size_t used;

    void Place(std::size_t point, std::size_t vertex, int begin, int end, std::size_t base,
               int codeCount, const float *codeNormal, const int *slotCode) const {
        if (codeCount > 0) std::memcpy(&normals[3 * vertex], codeNormal, 3 * sizeof(float));
        for (int k = 1; k < codeCount; ++k) {
            const std::size_t extra = base + static_cast<std::size_t>(k) - 1;
            std::memcpy(&normals[3 * (used + extra)], &codeNormal[3 * static_cast<std::size_t>(k)],
                        3 * sizeof(float));
        }
        const unsigned extras = codeCount > 1 ? static_cast<unsigned>(codeCount - 1) : 0u;
        state[point] = static_cast<unsigned char>((state[point] & ((1u << ExtrasShift) - 1)) |
                                                  (std::min(extras, ManyExtras) << ExtrasShift));
        for (int s = begin; s < end; ++s) {
            const int code = slotCode[s - begin];
            slots[static_cast<std::size_t>(s)] =
                code == 0 ? static_cast<int>(vertex) : -static_cast<int>(base + code);
        }
    }
};

// What one task made of its points: per point its code count, and after one
// another the points' code normals and their slots' codes.
struct SmoothedPoints {
    std::vector<int> codeCount;
    std::vector<float> codeNormal;
    std::vector<int> slotCode;
    std::vector<std::size_t> base;  // per point, its first further vertex
};

// Smooths and welds the special points in rounds: each round the workers
// smooth consecutive runs of special points, each with its own smoother, and
// find each point's distinct normals; the further vertices are then numbered
// in point order, as one thread numbers them, and the workers place them.
// The smoothing of a point depends on its slots alone.
void WeldSpecialPointsInParallel(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                                 const std::vector<unsigned char> &state,
                                 const ZylIntArray &slotBegin, int *slots,
                                 const ZylFacetParallelism &parallel,
                                 const SpecialVertexPlacer &placer, std::size_t &extras,
                                 std::vector<int> &manyExtras) {
    using State = ZylFacetPointNormals::State;
    struct Pending {
        std::size_t point, vertex;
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
    std::vector<PointVertices> vertices(tasks);
    std::vector<SmoothedPoints> smoothed(tasks);
    for (std::size_t t = 0; t < tasks; ++t) {
        scratch[t].Prepare(4 * TypicalSlots, 4 * TypicalSlots + 64);
        vertices[t].requestCode.reserve(4 * TypicalSlots + 64);
        vertices[t].codeNormal.reserve(3 * (4 * TypicalSlots + 64));
        smoothed[t].codeCount.reserve(PointsPerTask);
        smoothed[t].base.reserve(PointsPerTask);
        smoothed[t].codeNormal.reserve(3 * TypicalSlots * PointsPerTask);
        smoothed[t].slotCode.reserve(TypicalSlots * PointsPerTask);
    }
    std::vector<Pending> round;
    round.reserve(tasks * PointsPerTask);
    auto weldRound = [&]() {
        const std::size_t count = round.size();
        auto first = [&](std::size_t t) { return count * t / tasks; };
        parallel.run(tasks, [&](std::size_t t) {
            SmoothedPoints &out = smoothed[t];
            out.codeCount.clear();
            out.codeNormal.clear();
            out.slotCode.clear();
            ZylFacetCornerNormals &normals = scratch[t];
            PointVertices &made = vertices[t];
            for (std::size_t j = first(t), to = first(t + 1); j < to; ++j) {
                const Pending &point = round[j];
                smoothers[t].Smooth(slots + point.begin, point.end - point.begin, normals);
                made.Make(normals.requestCount, normals.requested.data());
                out.codeCount.push_back(made.codeCount);
                out.codeNormal.insert(out.codeNormal.end(), made.codeNormal.begin(),
                                      made.codeNormal.begin() + 3 * made.codeCount);
                for (int s = 0; s < point.end - point.begin; ++s)
                    out.slotCode.push_back(
                        made.requestCode[static_cast<std::size_t>(normals.slotRequest[s])]);
            }
        });
        // The further vertices numbered in point order.
        for (std::size_t t = 0; t < tasks; ++t) {
            SmoothedPoints &out = smoothed[t];
            out.base.clear();
            for (int codes : out.codeCount) {
                out.base.push_back(extras);
                if (codes > 1) extras += static_cast<std::size_t>(codes) - 1;
                if (codes > 1 && static_cast<unsigned>(codes - 1) >= ManyExtras)
                    manyExtras.push_back(codes - 1);
            }
        }
        parallel.run(tasks, [&](std::size_t t) {
            const SmoothedPoints &out = smoothed[t];
            std::size_t codeAt = 0, slotAt = 0;
            for (std::size_t j = first(t), k = 0, to = first(t + 1); j < to; ++j, ++k) {
                const Pending &point = round[j];
                placer.Place(point.point, point.vertex, point.begin, point.end, out.base[k],
                             out.codeCount[k], out.codeNormal.data() + codeAt,
                             out.slotCode.data() + slotAt);
                codeAt += 3 * static_cast<std::size_t>(out.codeCount[k]);
                slotAt += static_cast<std::size_t>(point.end - point.begin);
            }
        });
        round.clear();
    };
    std::size_t primary = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (!(state[i] & State::Used)) continue;
        const std::size_t vertex = primary++;
        if (!(state[i] & State::Special)) continue;
        round.push_back({i, vertex, slotBegin[i + 1], slotBegin[i + 2]});
        if (round.size() == round.capacity()) weldRound();
    }
    if (!round.empty()) weldRound();
}

// The slot of a corner of polygon `polygon`: the polygon (computed normal)
// or -(given normal + 2).
int SlotOf(const ZylFacetPolygons &polygons, std::size_t corner, std::size_t polygon) {
    const int given = polygons.anyGivenNormal ? polygons.cornerNormal[corner] : -1;
    return given >= 0 ? -(given + 2) : static_cast<int>(polygon);
}

// Whether a point is special, by its state byte.
struct IsSpecialPoint {
    const std::vector<unsigned char> &state;
    bool operator()(int point) const {
        return (state[static_cast<std::size_t>(point)] & ZylFacetPointNormals::State::Special) != 0;
    }
};

// The counting sort of the special points' corners into slots (slotBegin
// zeroed, with room for the point count + 2), over ranges of polygons when
// `parallel` (may be null) has workers: each range counts and fills the
// slots of its own points, the calling thread those of the points the
// ranges share, in the order one thread meets them, so that the slots come
// out the same. slotBegin[i + 1] ends as the first slot of point i
// (slotBegin[pointCount + 1] the slot count): it is built as counts, then
// ends, which the fill, in reverse, moves down to the starts.
void SortSlots(const ZylFacetPolygons &polygons, const std::vector<unsigned char> &state,
               ZylIntArray &slotBegin, ZylIntArray &slots, const ZylFacetParallelism *parallel) {
    const std::size_t pointCount = state.size();
    const IsSpecialPoint special{state};
    const ZylFacetCornerRanges ranges(polygons, 0, pointCount, special, parallel);
    const int *const corners = polygons.cornerPoint.data();
    const std::vector<int> &starts = polygons.polygonStart;
    int *const begin = slotBegin.Data();
    auto cursor = [begin](int point) -> int & {
        return begin[static_cast<std::size_t>(point) + 1];
    };
    auto sharedCorners = [&](std::size_t range, bool backwards, const auto &visit) {
        const std::vector<int> &shared = ranges.SharedPolygons(range);
        for (std::size_t k = 0; k < shared.size(); ++k) {
            const std::size_t p =
                static_cast<std::size_t>(shared[backwards ? shared.size() - 1 - k : k]);
            for (int j = 0, n = starts[p + 1] - starts[p]; j < n; ++j) {
                const int c = backwards ? starts[p + 1] - 1 - j : starts[p] + j;
                if (ranges.IsShared(corners[c])) visit(static_cast<std::size_t>(c), p);
            }
        }
    };
    ranges.Run([&](std::size_t range) {
        for (int c = starts[ranges.RangeBegin(range)], end = starts[ranges.RangeBegin(range + 1)];
             c < end; ++c)
            if (special(corners[c]) && !ranges.IsShared(corners[c])) ++cursor(corners[c]);
    });
    for (std::size_t range = 0; range < ranges.Ranges(); ++range)
        sharedCorners(range, false, [&](std::size_t c, std::size_t) { ++cursor(corners[c]); });
    for (std::size_t i = 0; i < pointCount; ++i) begin[i + 1] += begin[i];
    const std::size_t slotCount = static_cast<std::size_t>(begin[pointCount]);
    begin[pointCount + 1] = static_cast<int>(slotCount);
    slots.Resize(slotCount);  // every slot is set by the fill: not cleared first
    int *const slot = slots.Data();
    ranges.Run([&](std::size_t range) {
        for (std::size_t p = ranges.RangeBegin(range + 1), first = ranges.RangeBegin(range);
             p-- > first;)
            for (int c = starts[p + 1]; c-- > starts[p];)
                if (special(corners[c]) && !ranges.IsShared(corners[c]))
                    slot[--cursor(corners[c])] = SlotOf(polygons, static_cast<std::size_t>(c), p);
    });
    for (std::size_t range = ranges.Ranges(); range-- > 0;)
        sharedCorners(range, true, [&](std::size_t c, std::size_t p) {
            slot[--cursor(corners[c])] = SlotOf(polygons, c, p);
        });
}

// The pass that gives each corner its vertex: its point's vertex, or the
// code of its slot, met in the same order as the fill (a special point's
// slot begin moves up over its slots as they are read). Over ranges of
// polygons when `parallel` (may be null) has workers: the corners of the
// shared special points first, on the calling thread in polygon order,
// kept below 0 meanwhile so that the ranges pass them by; then each range
// its own corners.
void MapCorners(ZylFacetPolygons &polygons, const std::vector<unsigned char> &state,
                ZylIntArray &slotBegin, const ZylIntArray &slots, const ZylIntArray &pointVertex,
                bool allUsed, std::size_t used, const ZylFacetParallelism *parallel) {
    const IsSpecialPoint special{state};
    const ZylFacetCornerRanges ranges(polygons, 0, state.size(), special, parallel);
    int *const corners = polygons.cornerPoint.data();
    const std::vector<int> &starts = polygons.polygonStart;
    int *const begin = slotBegin.Data();
    auto vertexOf = [&](int point) {
        const int code =
            slots[static_cast<std::size_t>(begin[static_cast<std::size_t>(point) + 1]++)];
        return code >= 0 ? code : static_cast<int>(used) - code - 1;
    };
    auto eachSharedCorner = [&](const auto &visit) {
        for (std::size_t range = 0; range < ranges.Ranges(); ++range)
            for (int p : ranges.SharedPolygons(range))
                for (int c = starts[static_cast<std::size_t>(p)],
                         end = starts[static_cast<std::size_t>(p) + 1];
                     c < end; ++c)
                    visit(corners[c]);
    };
    eachSharedCorner([&](int &corner) {
        if (ranges.IsShared(corner)) corner = -vertexOf(corner) - 1;
    });
    ranges.Run([&](std::size_t range) {
        for (int c = starts[ranges.RangeBegin(range)], end = starts[ranges.RangeBegin(range + 1)];
             c < end; ++c) {
            const int point = corners[c];
            if (point < 0) continue;  // a shared point's, done
            if (special(point))
                corners[c] = vertexOf(point);
            else if (!allUsed)
                corners[c] = pointVertex[static_cast<std::size_t>(point)];
        }
    });
    eachSharedCorner([](int &corner) {
        if (corner < 0) corner = -corner - 1;
    });
}

// Copies each special point's position to its further vertices, which
// follow those of the points before it (numbered from `used`); with
// `parallel` (may be null) in ranges of points, each starting where the
// counts of the ranges before it end.
void CopyFurtherPositions(ZylFloatArray &positions, const std::vector<unsigned char> &state,
                          const std::vector<int> &manyExtras, std::size_t used,
                          const ZylFacetParallelism *parallel) {
    using State = ZylFacetPointNormals::State;
    struct Start {
        std::size_t vertex = 0, extra = 0, many = 0;
    };
    const std::size_t pointCount = state.size();
    const std::size_t ranges = parallel ? parallel->workers : 1;
    auto rangeBegin = [&](std::size_t r) { return pointCount * r / ranges; };
    // The further vertices of the points of range r, from their start.
    auto copy = [&](std::size_t r, Start at) {
        for (std::size_t i = rangeBegin(r), to = rangeBegin(r + 1); i < to; ++i) {
            const unsigned char pointState = state[i];
            if (!(pointState & State::Used)) continue;
            const float *position = &positions[3 * at.vertex++];
            if (!(pointState & State::Special)) continue;
            std::size_t count = pointState >> ExtrasShift;
            if (count == ManyExtras) count = static_cast<std::size_t>(manyExtras[at.many++]);
            for (; count > 0; --count, ++at.extra)
                std::memcpy(&positions[3 * (used + at.extra)], position, 3 * sizeof(float));
        }
    };
    if (ranges <= 1) {
        copy(0, Start());
        return;
    }
    // What each range holds (the large counts added once their place in
    // the list is known), then where each starts.
    std::vector<Start> held(ranges);
    parallel->run(ranges, [&](std::size_t r) {
        Start &range = held[r];
        for (std::size_t i = rangeBegin(r), to = rangeBegin(r + 1); i < to; ++i) {
            const unsigned char pointState = state[i];
            if (!(pointState & State::Used)) continue;
            ++range.vertex;
            if (!(pointState & State::Special)) continue;
            const std::size_t count = pointState >> ExtrasShift;
            if (count == ManyExtras)
                ++range.many;
            else
                range.extra += count;
        }
    });
    std::vector<Start> starts(ranges);
    Start next;
    for (std::size_t r = 0; r < ranges; ++r) {
        starts[r] = next;
        for (std::size_t k = 0; k < held[r].many; ++k)
            held[r].extra += static_cast<std::size_t>(manyExtras[next.many + k]);
        next.vertex += held[r].vertex;
        next.extra += held[r].extra;
        next.many += held[r].many;
    }
    parallel->run(ranges, [&](std::size_t r) { copy(r, starts[r]); });
}

}  // namespace

ZylFacetVertices ZylWeldFacetVertices(ZylFacetPolygons &polygons, ZylFacetPointNormals &gathered,
                                      const ZylFacetCrease &crease,
                                      const ZylFacetParallelism *parallel) {
    using State = ZylFacetPointNormals::State;
    const std::size_t pointCount = polygons.PointCount();
    gathered.first.Free();
    std::vector<unsigned char> &state = gathered.state;
    state.resize(pointCount, 0);  // every point has its state: no-op
    // The vertex arrays are made in place: the positions over the points,
    // the normals over the sums, each written at or before what it comes
    // from. The smoother reads the points and corners where they are, so
    // they are taken over only at the end.
    ZylFloatArray &positions = polygons.points;
    ZylFloatArray normals = std::move(gathered.sum);
    normals.ResizeZeroed(3 * pointCount);

    std::size_t used = 0, special = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        if (state[i] & State::Used) ++used;
        if (state[i] & State::Special) ++special;
    }

    // The corners of the special points, by counting sort: the slot of a
    // corner holds its polygon (computed normal) or -(given normal + 2).
    const bool split = parallel && parallel->workers > 1 && parallel->run;
    const ZylFacetParallelism *const specialWorkers =
        split && special >= ParallelPointsLeast ? parallel : nullptr;
    ZylIntArray slotBegin;
    ZylIntArray slots;
    if (special > 0) {
        slotBegin.ResizeZeroed(pointCount + 2);
        SortSlots(polygons, state, slotBegin, slots, specialWorkers);
    }
    const std::size_t slotCount = slots.Size();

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
    ZylIntArray pointVertex;
    if (!allUsed) pointVertex.Resize(pointCount);  // read for used points only
    std::size_t primary = 0;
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
    // points, which are still in place.
    std::size_t extras = 0;
    // The counts of further vertices too large for a state byte, in point
    // order.
    std::vector<int> manyExtras;
    const SpecialVertexPlacer placer{normals, slots.Data(), state.data(), used};
    if (specialWorkers) {
        WeldSpecialPointsInParallel(polygons, crease, state, slotBegin, slots.Data(), *parallel,
                                    placer, extras, manyExtras);
    } else if (special > 0) {
        ZylFacetSmoother smoother(polygons, crease);
        ZylFacetCornerNormals cornerNormals;
        PointVertices made;
        std::vector<int> slotCode;
        primary = 0;
        for (std::size_t i = 0; i < pointCount; ++i) {
            const unsigned char pointState = state[i];
            if (!(pointState & State::Used)) continue;
            const std::size_t vertex = primary++;
            if (!(pointState & State::Special)) continue;
            const int begin = slotBegin[i + 1], end = slotBegin[i + 2];
            smoother.Smooth(slots.Data() + begin, end - begin, cornerNormals);
            made.Make(cornerNormals.requestCount, cornerNormals.requested.data());
            slotCode.resize(static_cast<std::size_t>(end - begin));
            for (int s = 0; s < end - begin; ++s)
                slotCode[static_cast<std::size_t>(s)] = made.requestCode[static_cast<std::size_t>(
                    cornerNormals.slotRequest[static_cast<std::size_t>(s)])];
            const std::size_t base = extras;
            if (made.codeCount > 1) extras += static_cast<std::size_t>(made.codeCount) - 1;
            if (made.codeCount > 1 && static_cast<unsigned>(made.codeCount - 1) >= ManyExtras)
                manyExtras.push_back(made.codeCount - 1);
            placer.Place(i, vertex, begin, end, base, made.codeCount, made.codeNormal.data(),
                         slotCode.data());
        }
    }

    // The positions: the used points moved down to their vertex numbers (the
    // face normals above needed them where they were). The further vertices
    // are copied from their point's vertex once the slots are freed, so that
    // their room is written only then.
    primary = 0;
    for (std::size_t i = 0; i < pointCount; ++i) {
        if (!(state[i] & State::Used)) continue;
        if (primary != i)
            std::memcpy(&positions[3 * primary], &positions[3 * i], 3 * sizeof(float));
        ++primary;
    }

    MapCorners(polygons, state, slotBegin, slots, pointVertex, allUsed, used, specialWorkers);
    pointVertex.Free();
    slotBegin.Free();
    slots.Free();
    if (extras > 0)
        CopyFurtherPositions(positions, state, manyExtras, used,
                             specialWorkers && extras >= ParallelPointsLeast ? parallel : nullptr);

    const std::size_t vertexCount = used + extras;
    positions.Resize(3 * vertexCount);
    positions.ShrinkToFit();
    normals.Resize(3 * vertexCount);
    normals.ShrinkToFit();
    ZylFacetVertices vertices;
    vertices.positions = std::move(positions);
    vertices.normals = std::move(normals);
    vertices.cornerVertex = std::move(polygons.cornerPoint);
    return vertices;
}
