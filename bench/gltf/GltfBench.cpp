// The glTF export beside the VRML export on the same scene: one surfacic rep
// of a 1000 x 1000 vertex grid (2 million triangles on a shared vertex
// buffer, one strip per row), written with ZylSaveGltf (.glb) and with
// ZylSaveVrml. Each benchmark reports the seconds per file and the file size;
// at the end the program prints the time ratio and the size ratio.
//
// Run: build/<dir>/bench/gltf/gltf_bench

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

namespace {

constexpr int kSide = 1000;  // vertices along each side of the grid

std::string BenchPath(const char *name) {
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zyl_gltf_bench_" + std::to_string(getpid()) +
           "_" + name;
}

long SizeOf(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// A gently waved grid, 1 mm between vertices, with unit normals.
ZylSurfacicRep *MakeGrid() {
    std::vector<float> vertices, normals;
    vertices.reserve(3 * kSide * kSide);
    normals.reserve(3 * kSide * kSide);
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            const float z = 5.0f * std::sin(i * 0.01f) * std::cos(j * 0.01f);
            vertices.insert(vertices.end(), {float(j), float(i), z});
            normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
        }
    ZylVertexBuffer *buffer =
        new ZylVertexBuffer(vertices.data(), kSide * kSide, normals.data(), kSide * kSide);
    std::vector<int> strips, lengths;
    for (int i = 0; i + 1 < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            strips.push_back(3 * (i * kSide + j));
            strips.push_back(3 * ((i + 1) * kSide + j));
        }
        lengths.push_back(2 * kSide);
    }
    ZylSurfacicRep *grid = ZylSurfacicRep::CreateRep();
    grid->AddFace(new Zyl3DFaceGP(buffer, nullptr, 0, strips.data(), kSide - 1, lengths.data(),
                                  nullptr, 0, nullptr),
                  ZylGraphicAttributeSet());
    grid->SetVertexBuffer(buffer);
    return grid;
}

ZylSurfacicRep *Grid() {
    static ZylSurfacicRep *grid = MakeGrid();
    return grid;
}

double gltfSeconds = 0, vrmlSeconds = 0;
long gltfBytes = 0, vrmlBytes = 0;

template <class Write>
void Measure(benchmark::State &state, const char *name, Write write, double &seconds, long &bytes) {
    const std::string path = BenchPath(name);
    ZylRep *reps[] = {Grid()};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (write(reps, path) != 0) state.SkipWithError("the file could not be written");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bytes = SizeOf(path);
    state.counters["file_MB"] = bytes / 1e6;
    std::remove(path.c_str());
}

void BM_SaveGltfBinary(benchmark::State &state) {
    Measure(
        state, "grid.glb",
        [](ZylRep **reps, const std::string &path) {
            return ZylSaveGltf(reps, 1, ZylUnicodeString(path.c_str()), 1);
        },
        gltfSeconds, gltfBytes);
}
BENCHMARK(BM_SaveGltfBinary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveVrml(benchmark::State &state) {
    Measure(
        state, "grid.wrl",
        [](ZylRep **reps, const std::string &path) {
            return ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path.c_str()), 0);
        },
        vrmlSeconds, vrmlBytes);
}
BENCHMARK(BM_SaveVrml)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gltfSeconds > 0 && vrmlSeconds > 0 && vrmlBytes > 0)
        std::printf("glb: %.3f s, %.1f MB; wrl: %.3f s, %.1f MB; time ratio %.2f, size ratio "
                    "%.2f\n",
                    gltfSeconds, gltfBytes / 1e6, vrmlSeconds, vrmlBytes / 1e6,
                    gltfSeconds / vrmlSeconds, double(gltfBytes) / vrmlBytes);
    Grid()->Release();
    return 0;
}
