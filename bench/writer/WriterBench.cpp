// Throughput of the surface writer: one face of 2,000,000 triangles fed
// through Strip, Fan or Triangle and written by Free into a file, against the
// same bytes written with one fprintf per vertex line and per index triple.
//
// Run: build/<dir>/bench/writer/bench_writer
// Each benchmark reports the bytes written per second (MB/s, counter
// "bytes_per_second"). The fprintf file of each feed must be byte for byte the
// writer's, or the run fails.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchmarkRun.h"
#include "ZylUnicodeString.h"
#include "ZylVrmlOptions.h"

namespace {

constexpr int kTriangles = 2000000;

enum class Feed { Strip = 0, Fan = 1, Triangle = 2 };

// A wavy sheet of vertices, two rows wide, so that the coordinates have the
// variety of digits of real data.
struct Face {
    std::vector<float> vertices;
    std::vector<float> normals;
    std::vector<int> corners;  // vertex numbers in the order they are fed
};

const Face &MakeFace(Feed feed) {
    static Face faces[3];
    Face &face = faces[static_cast<int>(feed)];
    if (!face.vertices.empty()) return face;
    const int vertexCount = kTriangles + 2;
    face.vertices.reserve(3 * vertexCount);
    face.normals.reserve(3 * vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const float x = 0.37f * static_cast<float>(i / 2);
        const float y = static_cast<float>(i % 2) * 12.5f;
        const float z = 3.0f * std::sin(0.001f * static_cast<float>(i));
        face.vertices.insert(face.vertices.end(), {x, y, z});
        face.normals.insert(face.normals.end(), {0.0f, -0.0998f * std::cos(0.001f * i), 0.995f});
    }
    switch (feed) {
    case Feed::Strip:
        for (int i = 0; i < vertexCount; ++i) face.corners.push_back(i);
        break;
    case Feed::Fan:
        for (int i = 0; i < vertexCount; ++i) face.corners.push_back(i);
        break;
    case Feed::Triangle:
        for (int t = 0; t < kTriangles; ++t)
            face.corners.insert(face.corners.end(), {t, t + 1, t + 2});
        break;
    }
    return face;
}

std::string ScratchPath(const char *tag) {
    return "/tmp/zyl_bench_writer_" + std::to_string(getpid()) + "_" + tag + ".wrl";
}

// FNV-1a of a file's bytes, to show that both ways wrote the same text.
std::uint64_t FileHash(const std::string &path) {
    std::uint64_t hash = 1469598103934665603ull;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return 0;
    static char buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        for (size_t i = 0; i < n; ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    std::fclose(f);
    return hash;
}

std::uint64_t writerHashes[3];
// Set when a feed's two files differ (or one is missing): the run fails.
bool differentBytes = false;

long FileSize(const std::string &path) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size;
}

void BM_WriterFace(benchmark::State &state) {
    const Feed feed = static_cast<Feed>(state.range(0));
    const Face &face = MakeFace(feed);
    const std::string path = ScratchPath("writer");
    long bytes = 0;
    for (auto _ : state) {
        {
            ZylVrmlOptions writer(nullptr, ZylUnicodeString(path.c_str()), 0);
            writer.SetEditMode(1);
            writer.InitGL(face.vertices.data(), static_cast<int>(face.vertices.size()),
                          face.normals.data(), static_cast<int>(face.normals.size()), kTriangles);
            for (int corner : face.corners) {
                switch (feed) {
                case Feed::Strip:
                    writer.Strip(corner, corner);
                    break;
                case Feed::Fan:
                    writer.Fan(corner, corner);
                    break;
                case Feed::Triangle:
                    writer.Triangle(corner, corner);
                    break;
                }
            }
            writer.Reset();
            writer.Free();
            if (writer.Close() != 0) state.SkipWithError("the writer could not write its file");
        }
        bytes = FileSize(path);
    }
    writerHashes[state.range(0)] = FileHash(path);
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

// The same text with one fprintf per line: the vertex and normal blocks,
// then the triangles as the writer assembles them.
void BM_FprintfFace(benchmark::State &state) {
    const Feed feed = static_cast<Feed>(state.range(0));
    const Face &face = MakeFace(feed);
    const std::string path = ScratchPath("fprintf");
    long bytes = 0;
    std::vector<int> triangles;
    triangles.reserve(3 * kTriangles);
    for (auto _ : state) {
        FILE *f = std::fopen(path.c_str(), "w");
        if (f == nullptr) {
            state.SkipWithError("cannot open the scratch file");
            break;
        }
        std::fputs("#VRML V1.0 ascii\nSeparator{\n", f);
        std::fputs("Coordinate3 {\n\tpoint\t[\n", f);
        const std::vector<float> &v = face.vertices;
        for (size_t i = 0; i < v.size(); i += 3)
            std::fprintf(f, "\t\t %g %g %g,\n", v[i], v[i + 1], v[i + 2]);
        std::fputs("\t\t]}\nNormal {\n\tvector\t[\n", f);
        const std::vector<float> &n = face.normals;
        for (size_t i = 0; i < n.size(); i += 3)
            std::fprintf(f, "\t\t%g %g %g,\n", n[i], n[i + 1], n[i + 2]);
        std::fputs("\t\t]}\n", f);
        // Triangle assembly as the writer does it.
        triangles.clear();
        const std::vector<int> &c = face.corners;
        switch (feed) {
        case Feed::Strip:
            for (size_t i = 2; i < c.size(); ++i) {
                if ((i % 2) == 0)
                    triangles.insert(triangles.end(), {c[i - 2], c[i - 1], c[i]});
                else
                    triangles.insert(triangles.end(), {c[i - 2], c[i], c[i - 1]});
            }
            break;
        case Feed::Fan:
            for (size_t i = 2; i < c.size(); ++i)
                triangles.insert(triangles.end(), {c[0], c[i - 1], c[i]});
            break;
        case Feed::Triangle:
            triangles.assign(c.begin(), c.end());
            break;
        }
        std::fputs("IndexedFaceSet {\n\tcoordIndex [", f);
        for (size_t i = 0; i < triangles.size(); i += 3)
            std::fprintf(f, " %d,%d,%d,-1,\n", triangles[i], triangles[i + 1], triangles[i + 2]);
        std::fputs("]\n\tnormalIndex [", f);
        for (size_t i = 0; i < triangles.size(); i += 3)
            std::fprintf(f, " %d,%d,%d,-1,\n", triangles[i], triangles[i + 1], triangles[i + 2]);
        std::fputs("]\n}\n}\n", f);
        std::fclose(f);
        bytes = FileSize(path);
    }
    // The writer's run (before this one) must have written exactly these
    // bytes; otherwise the comparison is void and the run fails.
    const std::uint64_t writerHash = writerHashes[state.range(0)];
    if (writerHash == 0) {
        state.SkipWithError("no file of the writer to compare with (run BM_WriterFace too)");
        differentBytes = true;
    } else if (writerHash != FileHash(path)) {
        state.SkipWithError("the writer and fprintf wrote different bytes");
        differentBytes = true;
    }
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void FeedArguments(benchmark::internal::Benchmark *b) {
    b->ArgName("feed")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_WriterFace)->Apply(FeedArguments);
BENCHMARK(BM_FprintfFace)->Apply(FeedArguments);

}  // namespace

int main(int argc, char **argv) {
    if (!ZylRunBenchmarks(argc, argv)) return 1;
    if (differentBytes) {
        std::fprintf(stderr, "bench_writer: the two ways did not write the same bytes\n");
        return 1;
    }
    return 0;
}
