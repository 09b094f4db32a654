// The facet list on a height-field grid of n x n points and (n - 1)^2 quads
// without normals, so that every vertex normal is computed: the work the
// import does for the largest face sets. The smooth grid has few creases;
// the sawtooth one is the reader benchmark's grid, whose drops make every
// fifth quad steep and non-planar and leave creases at two points in five.
// The grids run on one thread and on one per hardware thread (the second
// argument; 0: all), as the import's pool gives them. Beside them, single
// polygons of many points: a simple comb (the
// triangulation of simple polygons) and a star whose edges cross nearly all
// others (the tessellator's work budget, past which a fan stands in).
#include "QvThreadPool.h"
#include "ZylFacetList.h"
#include "ZylSurfacicRep.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Grid {
    std::vector<float> points;
    std::vector<int> quads;  // 4 indices each
};

Grid MakeGrid(int n, bool sawtooth) {
    Grid grid;
    grid.points.reserve(3 * static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (sawtooth)
                grid.points.insert(grid.points.end(),
                                   {float(x * 0.001), float(y * 0.001),
                                    float(0.01 * ((x * 7 + y * 13) % 100) / 100.0)});
            else
                grid.points.insert(
                    grid.points.end(),
                    {float(x), float(y), float(5 * std::sin(0.05 * x) * std::cos(0.05 * y))});
    grid.quads.reserve(4 * static_cast<std::size_t>(n - 1) * (n - 1));
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x)
            grid.quads.insert(grid.quads.end(),
                              {y * n + x, y * n + x + 1, (y + 1) * n + x + 1, (y + 1) * n + x});
    return grid;
}

void RunGrid(benchmark::State &state, bool sawtooth) {
    const int n = static_cast<int>(state.range(0));
    const Grid grid = MakeGrid(n, sawtooth);
    const ZylRGBA grey = {200, 200, 200, 255};
    QvThreadPool pool(static_cast<unsigned>(state.range(1)));
    ZylFacetParallelism parallel;
    parallel.workers = pool.Threads();
    parallel.run = [&pool](std::size_t count, const std::function<void(std::size_t)> &task) {
        pool.Run(count, task);
    };
    state.counters["threads"] = pool.Threads();
    for (auto _ : state) {
        ZylFacetList list(1, static_cast<float>(state.range(2)) / 100, Zyl4x4Matrix());
        list.SetParallelism(&parallel);
        list.SetPointList(n * n, grid.points.data());
        for (std::size_t q = 0; q < grid.quads.size(); q += 4)
            list.AddPolygon(grey, 4, &grid.quads[q], nullptr);
        ZylSurfacicRep *rep = list.End(2);
        benchmark::DoNotOptimize(rep);
        rep->Release();
    }
    state.SetItemsProcessed(state.iterations() * (n - 1) * (n - 1));
}
void BM_FacetListGrid(benchmark::State &state) { RunGrid(state, false); }
void BM_FacetListSawtooth(benchmark::State &state) { RunGrid(state, true); }
// Side, threads, crease angle in hundredths of a radian (VRML97's default is 0).
BENCHMARK(BM_FacetListGrid)
    ->Args({250, 1, 50})
    ->Args({1000, 1, 50})
    ->Args({1000, 0, 50})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacetListSawtooth)
    ->Args({1000, 1, 50})
    ->Args({1000, 0, 50})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 0})
    ->Unit(benchmark::kMillisecond);

// One simple comb-shaped polygon of `teeth` teeth (4 points each, and the
// two corners of its back): concave at every other corner.
std::vector<float> Comb(int teeth) {
    std::vector<float> points = {float(2 * teeth), -1, 0, 0, -1, 0};
    for (int t = 0; t < teeth; ++t)
        points.insert(points.end(), {float(2 * t), 0, 0, float(2 * t), 10, 0, float(2 * t + 1), 10,
                                     0, float(2 * t + 1), 0, 0});
    return points;
}

// The star of n points (n odd) on a circle, each joined to the one (n - 1) / 2
// further on: every edge crosses nearly every other.
std::vector<float> Star(int n) {
    std::vector<float> points;
    for (int k = 0; k < n; ++k) {
        const double angle = 2 * 3.14159265358979 * ((static_cast<long>(k) * (n - 1) / 2) % n) / n;
        points.insert(points.end(), {float(std::cos(angle)), float(std::sin(angle)), 0});
    }
    return points;
}

void RunOnePolygon(benchmark::State &state, const std::vector<float> &points) {
    const int n = static_cast<int>(points.size() / 3);
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
    const ZylRGBA grey = {200, 200, 200, 255};
    for (auto _ : state) {
        ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
        list.SetPointList(n, points.data());
        benchmark::DoNotOptimize(list.AddPolygon(grey, n, ring.data(), nullptr));
        ZylSurfacicRep *rep = list.End(2);
        benchmark::DoNotOptimize(rep);
        rep->Release();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_FacetListComb(benchmark::State &state) {
    RunOnePolygon(state, Comb(static_cast<int>(state.range(0))));
}
void BM_FacetListStar(benchmark::State &state) {
    RunOnePolygon(state, Star(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FacetListComb)->Arg(2500)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacetListStar)->Arg(3001)->Arg(10001)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
