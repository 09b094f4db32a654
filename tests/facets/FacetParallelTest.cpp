// A facet list ended on several workers builds the same rep as on one: the
// same vertex buffer, bit for bit, and the same triangles, whatever order
// the workers take their tasks in.

#include "FacetTriangles.h"
#include "ZylFacetList.h"
#include "ZylVertexBounds.h"
#include "ZylVertexBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ReleaseRep {
    void operator()(ZylSurfacicRep *rep) const { rep->Release(); }
};
using RepHolder = std::unique_ptr<ZylSurfacicRep, ReleaseRep>;

// A bumpy grid of side x side points in quads, a ridge every few rows (so
// that many points are creased and smoothed face by face), the colour
// changing by row, a given normal at every seventh corner when `given`,
// and every unused fifth point of the last row left out of the polygons
// when `holes` (so that points and vertices differ); placed by a mirroring,
// shearing matrix when `placed`.
struct Mesh {
    int side;
    bool given;
    bool holes;
    bool placed = false;
};

RepHolder Build(const Mesh &mesh, const ZylFacetParallelism *parallel) {
    const int side = mesh.side;
    std::vector<float> points;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float ridge = (y % 6 == 3) ? 0.8f : 0.0f;
            points.insert(points.end(), {float(x), float(y),
                                         0.3f * std::sin(0.7f * x) * std::cos(0.4f * y) + ridge});
        }
    const std::vector<float> normals = {0, 0, 1, 0.6f, 0, 0.8f, 0, -0.6f, 0.8f};
    const Zyl4x4Matrix placement =
        mesh.placed ? Zyl4x4Matrix(ZylMathVectorf(0.3f, 0.1f, 0), ZylMathVectorf(0, -1.7f, 0.2f),
                                   ZylMathVectorf(0.1f, 0, 2.3f), ZylMathVectorf(5.5f, -3, 1e3f))
                    : Zyl4x4Matrix();
    ZylFacetList list(1, 0.5f, placement);
    list.SetParallelism(parallel);
    list.SetPointList(side * side, points.data());
    if (mesh.given) list.SetNormalList(3, normals.data());
    int corner = 0;
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            if (mesh.holes && y + 2 == side && x % 5 == 0) continue;
            const int a = y * side + x;
            const int quad[4] = {a, a + 1, a + side + 1, a + side};
            int given[4];
            for (int k = 0; k < 4; ++k, ++corner) given[k] = corner % 7 == 0 ? corner % 3 : -1;
            const ZylRGBA colour = {static_cast<unsigned char>(40 * (y % 3)), 100, 100, 255};
            list.AddPolygon(colour, 4, quad, mesh.given ? given : nullptr);
        }
    return RepHolder(list.End(2));
}

// Runs the tasks on the calling thread, last first.
ZylFacetParallelism Backwards(unsigned workers) {
    ZylFacetParallelism parallel;
    parallel.workers = workers;
    parallel.run = [](std::size_t count, const std::function<void(std::size_t)> &task) {
        for (std::size_t i = count; i-- > 0;) task(i);
    };
    return parallel;
}

// No workers: the caller does everything.
const ZylFacetParallelism &Alone() {
    static const ZylFacetParallelism alone;
    return alone;
}

// Runs each task on a thread of its own.
ZylFacetParallelism OnThreads(unsigned workers) {
    ZylFacetParallelism parallel;
    parallel.workers = workers;
    parallel.run = [](std::size_t count, const std::function<void(std::size_t)> &task) {
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < count; ++i) threads.emplace_back(task, i);
        for (std::thread &thread : threads) thread.join();
    };
    return parallel;
}

// A random face set of 20000 polygons over a pool of points shared
// across the whole set (so that the workers' ranges of polygons meet at
// many points): triangles, quadrilaterals (some crossed or with a repeated
// point) and larger outlines, some degenerate (all on a line), with given
// normals at some corners, and what AddPolygon answered for each. With
// `plainWhereNone`, a polygon without a given normal comes without normal
// indices, which lets the list batch its quadrilaterals.
struct RandomMesh {
    RepHolder rep;
    std::vector<int> made;
    std::vector<int> sizes;
};

RandomMesh BuildRandom(unsigned seed, float crease, const ZylFacetParallelism *parallel,
                       bool plainWhereNone = false) {
    std::mt19937 random(seed);
    const int pointCount = 20000;  // enough for the gathering to be split
    std::uniform_real_distribution<float> coordinate(-10.0f, 10.0f);
    std::vector<float> points;
    for (int i = 0; i < 3 * pointCount; ++i) points.push_back(coordinate(random));
    // A few points on a line, for degenerate faces.
    for (int i = 0; i < 8; ++i) points.insert(points.end(), {float(i), 2.0f * i, 0.5f});
    const std::vector<float> normals = {0, 0, 1, 1, 0, 0, 0, 0, 0};  // the last is absent
    ZylFacetList list(seed % 3, crease, Zyl4x4Matrix());
    list.SetPointList(pointCount + 8, points.data());
    list.SetNormalList(3, normals.data());
    list.SetParallelism(parallel);
    RandomMesh mesh;
    std::uniform_int_distribution<int> point(0, pointCount - 1), line(pointCount, pointCount + 7);
    std::uniform_int_distribution<int> kind(0, 19), normal(-1, 3);
    std::vector<int> ring, given;
    for (int p = 0; p < 20000; ++p) {
        const int k = kind(random);
        const int size = k < 8 ? 3 : (k < 16 ? 4 : 5 + k % 4);
        ring.clear();
        // Mostly points near the polygon's place in the set, as in a mesh,
        // and some anywhere.
        const int near = p * pointCount / 20000;
        for (int c = 0; c < size; ++c)
            ring.push_back(k == 19 ? line(random)
                                   : (c % 3 == 0 ? point(random) : (near + c * 7) % pointCount));
        if (k == 15) ring[2] = ring[1];  // a repeated point
        given.clear();
        for (int c = 0; c < size; ++c) given.push_back(p % 5 == 0 ? normal(random) : -1);
        const ZylRGBA colour = {static_cast<unsigned char>(p % 3 * 100), 50, 50, 255};
        const bool none = std::all_of(given.begin(), given.end(), [](int g) { return g < 0; });
        mesh.made.push_back(list.AddPolygon(colour, size, ring.data(),
                                            plainWhereNone && none ? nullptr : given.data()));
        mesh.sizes.push_back(size);
    }
    mesh.rep = RepHolder(list.End(2));
    return mesh;
}

bool SameFloats(const float *a, const float *b, int count) {
    return count == 0 || (a && b && std::memcmp(a, b, sizeof(float) * std::size_t(count)) == 0);
}

void ExpectSameRep(const ZylSurfacicRep &one, const ZylSurfacicRep &other) {
    const ZylVertexBuffer *a = one.GetVertexBuffer(), *b = other.GetVertexBuffer();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->GetVertexCount(), b->GetVertexCount());
    ASSERT_EQ(a->GetNormalCount(), b->GetNormalCount());
    EXPECT_TRUE(SameFloats(a->GetVertices(), b->GetVertices(), 3 * a->GetVertexCount()));
    EXPECT_TRUE(SameFloats(a->GetNormals(), b->GetNormals(), 3 * a->GetNormalCount()));
    ASSERT_EQ(one.GetFaceCount(), other.GetFaceCount());
    for (int f = 0; f < one.GetFaceCount(); ++f) {
        const auto x = FaceTriangles(one.GetFace(f)), y = FaceTriangles(other.GetFace(f));
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t t = 0; t < x.size(); ++t)
            ASSERT_EQ(0, std::memcmp(x[t].vertex, y[t].vertex, sizeof x[t].vertex)) << t;
    }
}

}  // namespace

TEST(FacetParallel, SameRepForEveryWorkerCountAndOrder) {
    const Mesh meshes[] = {
        {160, false, false}, {160, true, true}, {20, true, false}, {270, false, true, true}};
    for (const Mesh &mesh : meshes) {
        SCOPED_TRACE("side " + std::to_string(mesh.side) + (mesh.given ? " given" : "") +
                     (mesh.holes ? " holes" : "") + (mesh.placed ? " placed" : ""));
        const RepHolder alone = Build(mesh, nullptr);
        ASSERT_TRUE(alone);
        // The mesh smooths many points face by face: extra vertices exist.
        EXPECT_GT(alone->GetVertexBuffer()->GetVertexCount(), mesh.side * mesh.side / 2);
        for (unsigned workers : {2u, 3u, 7u}) {
            SCOPED_TRACE(workers);
            const ZylFacetParallelism backwards = Backwards(workers);
            const ZylFacetParallelism threads = OnThreads(workers);
            ExpectSameRep(*alone, *Build(mesh, &backwards));
            ExpectSameRep(*alone, *Build(mesh, &threads));
        }
    }
}

TEST(FacetParallel, RandomFaceSetsAreTheSameOnEveryWorkerCount) {
    for (unsigned seed : {1u, 2u, 3u}) {
        for (float crease : {0.0f, 0.5f, 3.0f}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " crease " + std::to_string(crease));
            const RandomMesh alone = BuildRandom(seed, crease, nullptr);
            ASSERT_TRUE(alone.rep);
            for (unsigned workers : {2u, 5u, 16u}) {
                SCOPED_TRACE(workers);
                const ZylFacetParallelism threads = OnThreads(workers);
                const RandomMesh split = BuildRandom(seed, crease, &threads);
                EXPECT_EQ(alone.made, split.made);
                ExpectSameRep(*alone.rep, *split.rep);
            }
        }
    }
}

// Triangles and quadrilaterals held in a batch (no normal indices, a large
// list) give the rep of the same polygons added one by one (normal indices
// that name none), crossed, folded and degenerate ones included, and the
// same answers, between the larger polygons that are never batched.
TEST(FacetParallel, BatchedPolygonsGiveTheRepOfPolygonsAddedAtOnce) {
    const ZylFacetParallelism threads = OnThreads(5);
    for (unsigned seed : {1u, 2u, 3u}) {
        for (float crease : {0.0f, 0.5f}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " crease " + std::to_string(crease));
            const RandomMesh atOnce = BuildRandom(seed, crease, nullptr);
            ASSERT_TRUE(atOnce.rep);
            EXPECT_GT(std::count(atOnce.sizes.begin(), atOnce.sizes.end(), 3), 5000);
            EXPECT_GT(std::count(atOnce.sizes.begin(), atOnce.sizes.end(), 4), 5000);
            for (const ZylFacetParallelism *parallel : {&threads, &Alone()}) {
                const RandomMesh batched = BuildRandom(seed, crease, parallel, true);
                ExpectSameRep(*atOnce.rep, *batched.rep);
                EXPECT_EQ(atOnce.made, batched.made);
            }
        }
    }
}

// The bounding sphere found over ranges is the one pass's, bit for bit: with
// NaNs and signed zeros at the ranges' first vertices, where a range could
// start its box from the wrong coordinate.
TEST(FacetParallel, VertexBoundsAreTheSameOnEveryWorkerCount) {
    const float centreOf[] = {1, 2, -3};
    const float two[] = {0, 0, 0, 2, 4, -6};
    ZylMathPointf centre;
    float radius = 0;
    ZylVertexBounds(two, 2, centre, radius);
    EXPECT_EQ(0, std::memcmp(&centre, centreOf, sizeof centreOf));
    EXPECT_EQ(std::sqrt(14.0f), radius);

    const std::size_t count = 300000;  // enough to be split
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    for (bool nanFirst : {false, true}) {
        std::vector<float> xyz(3 * count);
        for (float &c : xyz) c = coordinate(random);
        for (unsigned ranges : {2u, 7u, 15u})
            for (unsigned r = 1; r < ranges; ++r) {
                const std::size_t first = count * r / ranges;
                xyz[3 * first] = std::nanf("");
                xyz[3 * first + 1] = r % 2 ? -0.0f : 0.0f;
                xyz[3 * first + 4] = 99.0f;  // beyond every other, just after a NaN
            }
        if (nanFirst) xyz[2] = std::nanf("");
        ZylMathPointf alone;
        float aloneRadius = 0;
        ZylVertexBounds(xyz.data(), count, alone, aloneRadius);
        EXPECT_NEAR(24.5f, alone.y, 0.1f);  // the box reaches the 99s
        for (unsigned workers : {2u, 7u, 15u}) {
            SCOPED_TRACE(std::to_string(workers) + (nanFirst ? " NaN first" : ""));
            const ZylFacetParallelism backwards = Backwards(workers);
            const ZylFacetParallelism threads = OnThreads(workers);
            for (const ZylFacetParallelism *parallel : {&backwards, &threads}) {
                ZylMathPointf split;
                float splitRadius = 0;
                ZylVertexBounds(xyz.data(), count, split, splitRadius, parallel);
                EXPECT_EQ(0, std::memcmp(&alone, &split, sizeof split));
                EXPECT_EQ(0, std::memcmp(&aloneRadius, &splitRadius, sizeof splitRadius));
            }
        }
    }
}

// Umbrellas of 3 to 80 ribs at crease 0: every rib turns the apex's normal,
// so an apex has up to 79 further vertices (past what its state byte
// counts), and enough points are special for the welding to be split. Every
// corner keeps its point's position, on every worker count.
TEST(FacetParallel, PointsOfManyFurtherVerticesKeepTheirPositions) {
    std::vector<float> points;
    std::vector<std::array<int, 3>> triangles;
    for (int umbrella = 0; umbrella < 600; ++umbrella) {
        const int ribs = 3 + umbrella % 78;
        const int apex = static_cast<int>(points.size() / 3);
        const float x = float(umbrella % 30) * 3, y = float(umbrella / 30) * 3;
        points.insert(points.end(), {x, y, 1.0f});
        for (int k = 0; k < ribs; ++k) {
            const double a = 2 * 3.14159265358979 * k / ribs;
            points.insert(points.end(),
                          {x + float(std::cos(a)), y + float(std::sin(a)), 0.1f * float(k % 3)});
            triangles.push_back({apex, apex + 1 + k, apex + 1 + (k + 1) % ribs});
        }
    }
    const int pointCount = static_cast<int>(points.size() / 3);
    auto build = [&](const ZylFacetParallelism *parallel) {
        ZylFacetList list(1, 0.0f, Zyl4x4Matrix());
        list.SetParallelism(parallel);
        list.SetPointList(pointCount, points.data());
        for (const auto &t : triangles) list.AddPolygon({200, 200, 200, 255}, 3, t.data(), nullptr);
        return RepHolder(list.End(2));
    };
    const RepHolder alone = build(nullptr);
    ASSERT_TRUE(alone);
    ASSERT_EQ(1, alone->GetFaceCount());
    EXPECT_GT(alone->GetVertexBuffer()->GetVertexCount(), 2 * pointCount);
    const auto drawn = FaceTriangles(alone->GetFace(0));
    ASSERT_EQ(triangles.size(), drawn.size());
    for (std::size_t t = 0; t < drawn.size(); ++t)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(0, std::memcmp(drawn[t].p[k].data(),
                                     &points[3 * static_cast<std::size_t>(triangles[t][k])],
                                     3 * sizeof(float)))
                << "triangle " << t << " corner " << k;
    for (unsigned workers : {2u, 7u}) {
        SCOPED_TRACE(workers);
        const ZylFacetParallelism threads = OnThreads(workers);
        ExpectSameRep(*alone, *build(&threads));
    }
}

namespace {

// Runs each task on a thread of its own, and posts each job to a queue that
// a thread of its own started for it takes from, unless the list helps and
// takes it first.
class PostingThreads {
public:
    explicit PostingThreads(unsigned workers) : parallel(OnThreads(workers)) {
        parallel.post = [this](std::function<void()> job) {
            std::lock_guard<std::mutex> lock(_mutex);
            _queued.push_back(std::move(job));
            _started.emplace_back([this] { RunOne(); });
        };
        parallel.helpQueued = [this] { return RunOne(); };
    }
    ~PostingThreads() {
        for (std::thread &thread : _started) thread.join();
    }
    ZylFacetParallelism parallel;

private:
    bool RunOne() {
        std::function<void()> job;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_queued.empty()) return false;
            job = std::move(_queued.front());
            _queued.pop_front();
        }
        job();
        return true;
    }
    std::mutex _mutex;
    std::deque<std::function<void()>> _queued;
    std::vector<std::thread> _started;
};

}  // namespace

// A mesh of several batches of triangles and quadrilaterals, with a few
// pentagons in one row (which the list adds at once, after the batch so
// far) and, in two colours, a few crossed quadrilaterals in the first batch
// (for the tessellator, so that batch is added at once too); in one colour,
// wound clockwise, its fans laid out over the workers too: the batches
// added on other threads while the next ones fill give the rep and the
// answers of one thread.
TEST(FacetParallel, BatchesAddedInFlightGiveTheRepOfOneThread) {
    const int side = 420;
    std::vector<float> points;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            points.insert(points.end(), {float(x), float(y), 0.05f * float((x * 7 + y * 13) % 5)});
    auto build = [&](const ZylFacetParallelism *parallel, bool oneColour, std::vector<int> &made) {
        ZylFacetList list(oneColour ? 2 : 1, 0.5f, Zyl4x4Matrix());
        list.SetParallelism(parallel);
        list.SetPointList(side * side, points.data());
        for (int y = 0; y + 1 < side; ++y)
            for (int x = 0; x + 1 < side; ++x) {
                const int a = y * side + x, n = (x + y * side) % 1000;
                const ZylRGBA colour = {static_cast<unsigned char>(oneColour ? 0 : y % 2 * 90), 80,
                                        80, 255};
                if (y == 300 && n % 100 == 7 && x + 2 < side) {
                    const int pentagon[5] = {a, a + 1, a + 2, a + side + 1, a + side};
                    made.push_back(list.AddPolygon(colour, 5, pentagon, nullptr));
                } else if (!oneColour && y == 5 && n % 100 == 11) {
                    const int crossed[4] = {a, a + side + 1, a + 1, a + side};
                    made.push_back(list.AddPolygon(colour, 4, crossed, nullptr));
                } else if (n % 3 == 0) {
                    const int one[3] = {a, a + 1, a + side + 1},
                              two[3] = {a, a + side + 1, a + side};
                    made.push_back(list.AddPolygon(colour, 3, one, nullptr));
                    made.push_back(list.AddPolygon(colour, 3, two, nullptr));
                } else {
                    const int quad[4] = {a, a + 1, a + side + 1, a + side};
                    made.push_back(list.AddPolygon(colour, 4, quad, nullptr));
                }
            }
        return RepHolder(list.End(2));
    };
    for (bool oneColour : {false, true}) {
        SCOPED_TRACE(oneColour ? "one colour" : "two colours");
        std::vector<int> aloneMade;
        const RepHolder alone = build(nullptr, oneColour, aloneMade);
        ASSERT_TRUE(alone);
        EXPECT_GT(aloneMade.size(), 3u * 65536);
        EXPECT_EQ(oneColour ? 1 : 2, alone->GetFaceCount());
        for (unsigned workers : {2u, 5u}) {
            SCOPED_TRACE(workers);
            PostingThreads threads(workers);
            std::vector<int> made;
            const RepHolder split = build(&threads.parallel, oneColour, made);
            ASSERT_TRUE(split);
            EXPECT_EQ(aloneMade, made);
            ExpectSameRep(*alone, *split);
        }
    }
}
