// The facet list on a height-field grid of n x n points and (n - 1)^2 quads
// without normals, so that every vertex normal is computed: the work the
// import does for the largest face sets. The smooth grid has few creases;
// the sawtooth one is the reader benchmark's grid, whose drops make every
// fifth quad steep and non-planar and leave creases at two points in five.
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
    for (auto _ : state) {
        ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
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
BENCHMARK(BM_FacetListGrid)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FacetListSawtooth)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
