// Throughput of the export: one surfacic rep of 1,000,000 vertices and
// 2,000,000 triangles (a torus on a shared vertex buffer, 100 curved faces of
// triangle strips) written with ZylSaveVrml, against Coin writing the same
// scene with SoWriteAction after reading our file with SoDB::readAll.
//
// Run: build/<dir>/bench/export/export_bench
// The two sides write files of different sizes, so the comparison is the time
// to write the one scene: at the end the program prints each side's time per
// scene with its output size, and the ratio of the times. Ours runs on one
// thread and on every hardware thread; the two files must be the same. Both sides must
// have done the whole work: Coin must have read every point and face index of
// our file (the counts the module's own parser finds in it), and both must
// have written a file; otherwise the run fails.

#include <benchmark/benchmark.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "BenchSameFiles.h"
#include "BenchmarkRun.h"
#include "CoinSceneCounts.h"
#include "QvRead.h"
#include "QvTreeSummary.h"
#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

namespace {

constexpr int kRings = 1000;           // around the torus's main circle
constexpr int kRingVertices = 1000;    // around its tube
constexpr int kRingPairsPerFace = 10;  // 100 faces

std::string ScratchPath(const char *name) {
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zyl_export_bench_" +
           std::to_string(getpid()) + "_" + name;
}

long FileSize(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// 1,000,000 vertices with unit normals; strips between neighbouring rings,
// closed around the tube: 2,000 triangles per ring pair.
ZylSurfacicRep *MakeTorus() {
    const float major = 500.0f, minor = 150.0f, twoPi = 6.2831853f;
    std::vector<float> vertices, normals;
    vertices.reserve(3 * kRings * kRingVertices);
    normals.reserve(3 * kRings * kRingVertices);
    for (int i = 0; i < kRings; ++i) {
        const float u = twoPi * i / kRings;
        for (int j = 0; j < kRingVertices; ++j) {
            const float v = twoPi * j / kRingVertices;
            const float nx = std::cos(v) * std::cos(u), ny = std::cos(v) * std::sin(u),
                        nz = std::sin(v);
            vertices.insert(vertices.end(),
                            {(major + minor * std::cos(v)) * std::cos(u),
                             (major + minor * std::cos(v)) * std::sin(u), minor * nz});
            normals.insert(normals.end(), {nx, ny, nz});
        }
    }
    ZylVertexBuffer *buffer = new ZylVertexBuffer(vertices.data(), kRings * kRingVertices,
                                                  normals.data(), kRings * kRingVertices);
    ZylSurfacicRep *torus = ZylSurfacicRep::CreateRep();
    for (int first = 0; first < kRings; first += kRingPairsPerFace) {
        std::vector<int> strips, lengths;
        for (int i = first; i < first + kRingPairsPerFace; ++i) {
            const int next = (i + 1) % kRings;
            for (int j = 0; j <= kRingVertices; ++j) {
                const int k = j % kRingVertices;
                strips.push_back(3 * (i * kRingVertices + k));
                strips.push_back(3 * (next * kRingVertices + k));
            }
            lengths.push_back(2 * (kRingVertices + 1));
        }
        ZylGraphicAttributeSet colour;
        colour.SetColorIndex(static_cast<unsigned int>(8 + first / kRingPairsPerFace));
        torus->AddFace(new Zyl3DFaceGP(buffer, nullptr, 0, strips.data(),
                                       static_cast<int>(lengths.size()), lengths.data(), nullptr, 0,
                                       nullptr),
                       colour);
    }
    torus->SetVertexBuffer(buffer);
    return torus;
}

// The writes of one side: their total time and the size of one output.
struct SceneWrites {
    int scenes = 0;
    double seconds = 0;
    long outputBytes = 0;
    double MillisecondsPerScene() const { return scenes > 0 ? 1e3 * seconds / scenes : 0; }
};
// Ours on one thread and on every hardware thread (ZylSaveVrmlOnThreads 1
// and 0), Coin's.
SceneWrites ourExport[2], coinWrite;
// Set when a side did not do the whole work, or when the two thread counts
// wrote different bytes; the program then fails.
bool incomplete = false;
// What the module's parser reads in our file: what Coin must find in it too.
QvTreeSummary ourFileHolds;

const std::string &ExportedFile() {
    static const std::string path = ScratchPath("ours.wrl");
    return path;
}

const std::string &OneThreadFile() {
    static const std::string path = ScratchPath("ours_1.wrl");
    return path;
}

// state.range(0): the writer's threads, 1 or 0 (one per hardware thread).
// The one-thread run writes its own file, which the run on all threads must
// match byte for byte.
void BM_ZylSaveVrml(benchmark::State &state) {
    static ZylSurfacicRep *torus = MakeTorus();
    ZylRep *reps[] = {torus};
    const unsigned threads = static_cast<unsigned>(state.range(0));
    const std::string &file = threads == 1 ? OneThreadFile() : ExportedFile();
    SceneWrites &writes = ourExport[threads == 1 ? 0 : 1];
    const ZylUnicodeString name(file.c_str());
    long size = 0;
    for (auto _ : state) {
        // The last round's file goes first, untimed: replacing it would add
        // the system's freeing of its pages to the write.
        std::remove(file.c_str());
        const auto start = std::chrono::steady_clock::now();
        if (ZylSaveVrmlOnThreads(reps, 1, nullptr, name, 0, threads) != 0) {
            state.SkipWithError("export failed");
            break;
        }
        writes.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        writes.scenes++;
        size = FileSize(file);
    }
    writes.outputBytes = size;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
    state.counters["output_MB"] = static_cast<double>(size) / 1e6;
    if (threads == 1) return;
    if (!BenchSameFiles(ExportedFile(), OneThreadFile())) {
        incomplete = true;
        state.SkipWithError("one thread and all threads wrote different files");
    }
    std::remove(OneThreadFile().c_str());
    const QvReadResult read = QvReadFile(ExportedFile().c_str());
    ourFileHolds = QvTreeSummary::of(read.root.get());
    if (!read.complete || ourFileHolds.coordinates == 0 || ourFileHolds.faceIndices == 0) {
        incomplete = true;
        state.SkipWithError("the module's parser does not read the exported file completely");
    }
}

void BM_CoinWrite(benchmark::State &state) {
    SoDB::init();
    SoInput input;
    if (FileSize(ExportedFile()) == 0 || !input.openFile(ExportedFile().c_str())) {
        state.SkipWithError("run BM_ZylSaveVrml first");
        return;
    }
    const auto readStart = std::chrono::steady_clock::now();
    SoSeparator *root = SoDB::readAll(&input);
    const double readSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - readStart).count();
    input.closeFile();
    if (!root) {
        state.SkipWithError("Coin could not read the exported file");
        return;
    }
    root->ref();
    const CoinSceneCounts found = CoinSceneCounts::of(root);
    if (found.coordinates != ourFileHolds.coordinates ||
        found.faceIndices != ourFileHolds.faceIndices) {
        incomplete = true;
        state.SkipWithError("Coin did not read every point and face index of the exported file");
        root->unref();
        return;
    }
    const std::string path = ScratchPath("coin.wrl");
    long size = 0;
    for (auto _ : state) {
        std::remove(path.c_str());  // as on our side
        const auto start = std::chrono::steady_clock::now();
        SoOutput output;
        if (!output.openFile(path.c_str())) {
            state.SkipWithError("cannot open Coin's output file");
            break;
        }
        SoWriteAction write(&output);
        write.apply(root);
        output.closeFile();
        coinWrite.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        coinWrite.scenes++;
        size = FileSize(path);
    }
    coinWrite.outputBytes = size;
    if (size == 0) {
        incomplete = true;
        state.SkipWithError("Coin wrote nothing");
    }
    root->unref();
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
    state.counters["output_MB"] = static_cast<double>(size) / 1e6;
    state.counters["coin_read_s"] = readSeconds;
}

BENCHMARK(BM_ZylSaveVrml)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_CoinWrite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
    if (!ZylRunBenchmarks(argc, argv)) return 1;
    std::remove(ExportedFile().c_str());
    if (incomplete || ourExport[0].scenes == 0 || ourExport[1].scenes == 0 ||
        coinWrite.scenes == 0) {
        std::fprintf(stderr, "export_bench: a side did not write the whole scene; no comparison\n");
        return 1;
    }
    std::printf("%-24s %8.1f ms per scene, output %7.1f MB\n",
                "ZylSaveVrml, 1 thread:", ourExport[0].MillisecondsPerScene(),
                ourExport[0].outputBytes / 1e6);
    std::printf("%-24s %8.1f ms per scene, output %7.1f MB (%.1f x the speed of 1 thread)\n",
                "ZylSaveVrml, all threads:", ourExport[1].MillisecondsPerScene(),
                ourExport[1].outputBytes / 1e6,
                ourExport[0].MillisecondsPerScene() / ourExport[1].MillisecondsPerScene());
    std::printf("%-24s %8.1f ms per scene, output %7.1f MB\n",
                "Coin SoWriteAction:", coinWrite.MillisecondsPerScene(),
                coinWrite.outputBytes / 1e6);
    std::printf("Coin takes %.1f x (1 thread) and %.1f x (all threads) as long to write the "
                "scene (%ld coordinates, %ld face indices)\n",
                coinWrite.MillisecondsPerScene() / ourExport[0].MillisecondsPerScene(),
                coinWrite.MillisecondsPerScene() / ourExport[1].MillisecondsPerScene(),
                ourFileHolds.coordinates, ourFileHolds.faceIndices);
    return 0;
}
