// Many-shape benchmark: writes a VRML 1.0 file of many small face sets (an
// assembly: each a bumped grid of 2 x side x side triangles under its own
// Separator and Translation, every tenth DEF'd and used again beside it)
// and imports it on one thread and on all, and reads and walks it with
// Coin (SoDB::readAll, then the SoCallbackAction triangle walk), in turn.
// Each run is a child process of its own, so that its peak resident memory
// is its own.
//
//   shapes_bench [--shapes N] [--side N] [--runs N] [--file PATH] [--keep]
//
// Prints, for each side, the median time and the highest peak of the runs,
// and the medians of the ratios of the runs made in turn. Every side must
// make the same number of triangles, or the run fails.

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchMedian.h"
#include "ChildRun.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylVrmlImport.h"

#ifdef ZYL_HAVE_COIN
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

bool writeShapes(const std::string &path, int shapes, int side) {
    std::ofstream out(path, std::ios::binary);
    out << "#VRML V1.0 ascii\nSeparator {\n";
    for (int m = 0; m < shapes; ++m) {
        out << "Separator { Translation { translation " << m % 50 << " " << m / 50 << " 0 } ";
        if (m % 10 == 0) out << "DEF Part" << m << " ";
        out << "Separator { Coordinate3 { point [";
        for (int y = 0; y <= side; ++y)
            for (int x = 0; x <= side; ++x)
                out << x / double(side) << " " << y / double(side) << " "
                    << 0.1 * std::sin(0.7 * x + m) * std::cos(0.4 * y) << ",";
        out << "] } IndexedFaceSet { coordIndex [";
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int a = y * (side + 1) + x, c = a + side + 2;
                out << a << "," << a + 1 << "," << c << ",-1," << a << "," << c << "," << c - 1
                    << ",-1,";
            }
        out << "] } } ";
        if (m % 10 == 0) out << "Translation { translation 0 0 1 } USE Part" << m;
        out << " }\n";
    }
    out << "}\n";
    return out.good();
}

long trianglesUnder(const ZylRep *rep) {
    long triangles = 0;
    if (const auto *surface = dynamic_cast<const ZylSurfacicRep *>(rep)) {
        for (int i = 0; i < surface->GetFaceCount(); ++i)
            if (const Zyl3DFaceGP *face = surface->GetFace(i)) triangles += face->CountTriangles();
    } else if (const auto *bag = dynamic_cast<const Zyl3DBagRep *>(rep)) {
        for (int i = 0; i < bag->GetChildCount(); ++i)
            triangles += trianglesUnder(bag->GetChild(i));
    }
    return triangles;
}

// The import (release excluded) on `threads` threads (0: all); checked
// receives the triangles under the root.
double importWithZyl(const char *path, unsigned threads, long &checked) {
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.threads = threads;
    const Clock::time_point start = Clock::now();
    ZylVrmlImportResult result = ZylImportVrml(path, options);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!result.Root()) return -1;
    checked = trianglesUnder(result.Root());
    return seconds;
}

#ifdef ZYL_HAVE_COIN
void countTriangle(void *data, SoCallbackAction *, const SoPrimitiveVertex *,
                   const SoPrimitiveVertex *, const SoPrimitiveVertex *) {
    ++*static_cast<long *>(data);
}

double walkWithCoin(const char *path, long &checked) {
    const Clock::time_point start = Clock::now();
    SoDB::init();
    SoInput input;
    if (!input.openFile(path)) return -1;
    SoSeparator *root = SoDB::readAll(&input);
    if (!root) return -1;
    root->ref();
    checked = 0;
    SoCallbackAction walk;
    walk.addTriangleCallback(SoShape::getClassTypeId(), countTriangle, &checked);
    walk.apply(root);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    root->unref();
    return seconds;
}
#endif

// One run of `side` ("one", "all" or "coin") in a child process.
ChildRun runChild(const char *side, const std::string &path) {
    return RunInChild([&](int channel) {
        long checked = -1;
        double seconds = -1;
        if (strcmp(side, "one") == 0) seconds = importWithZyl(path.c_str(), 1, checked);
        if (strcmp(side, "all") == 0) seconds = importWithZyl(path.c_str(), 0, checked);
#ifdef ZYL_HAVE_COIN
        if (strcmp(side, "coin") == 0) seconds = walkWithCoin(path.c_str(), checked);
#endif
        char text[64];
        const int length = snprintf(text, sizeof text, "%.6f %ld\n", seconds, checked);
        const bool written = write(channel, text, static_cast<size_t>(length)) == length;
        return seconds >= 0 && written ? 0 : 1;
    });
}

}  // namespace

int main(int argc, char **argv) {
    int shapes = 2000, side = 22, runs = 7;
    bool keep = false;
    std::string path = (std::filesystem::temp_directory_path() / "zyl_shapes_bench.wrl").string();
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--shapes") == 0 && i + 1 < argc)
            shapes = atoi(argv[++i]);
        else if (strcmp(argv[i], "--side") == 0 && i + 1 < argc)
            side = atoi(argv[++i]);
        else if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = atoi(argv[++i]);
        else if (strcmp(argv[i], "--file") == 0 && i + 1 < argc)
            path = argv[++i];
        else if (strcmp(argv[i], "--keep") == 0)
            keep = true;
        else {
            fprintf(stderr, "usage: %s [--shapes N] [--side N] [--runs N] [--file PATH] [--keep]\n",
                    argv[0]);
            return 2;
        }
    }
    if (shapes < 1 || side < 1 || runs < 1) {
        fprintf(stderr, "shapes_bench: --shapes, --side and --runs must be at least 1\n");
        return 2;
    }
    if (!writeShapes(path, shapes, side)) {
        fprintf(stderr, "shapes_bench: cannot write %s\n", path.c_str());
        return 1;
    }
    const long triangles = 2L * side * side * (shapes + (shapes + 9) / 10);
    printf("file %s: %.1f MB, %d face sets (and %d uses again) of %d triangles\n", path.c_str(),
           std::filesystem::file_size(path) / 1e6, shapes, (shapes + 9) / 10, 2 * side * side);

    std::vector<const char *> sides = {"one", "all"};
#ifdef ZYL_HAVE_COIN
    sides.push_back("coin");
#endif
    std::vector<std::vector<double>> seconds(sides.size());
    std::vector<long> peaks(sides.size(), 0);
    std::vector<double> speedups, coinRatios;
    for (int r = 0; r < runs; ++r)
        for (std::size_t s = 0; s < sides.size(); ++s) {
            const ChildRun run = runChild(sides[s], path);
            if (!run.ok || run.checked != triangles) {
                fprintf(stderr, "shapes_bench: %s made %ld triangles, not %ld\n", sides[s],
                        run.checked, triangles);
                return 1;
            }
            seconds[s].push_back(run.seconds);
            peaks[s] = std::max(peaks[s], run.peakKiB);
            if (s == 1) speedups.push_back(seconds[0].back() / run.seconds);
            if (s == 2) coinRatios.push_back(run.seconds / seconds[1].back());
        }
    const char *labels[] = {"import 1 thread", "import all", "Coin read+walk"};
    for (std::size_t s = 0; s < sides.size(); ++s)
        printf("%-16s %8.3f s   peak %8.1f MiB   (median of %d)\n", labels[s],
               BenchMedian(seconds[s]), peaks[s] / 1024.0, runs);
    printf("all threads (%u): %.2f x one thread's speed (median of the runs' ratios)\n",
           std::max(1u, std::thread::hardware_concurrency()), BenchMedian(speedups));
    if (!coinRatios.empty())
        printf("import on all threads: %.2f x faster than Coin's read and walk (median of the "
               "runs' ratios)\n",
               BenchMedian(coinRatios));
    if (!keep) std::filesystem::remove(path);
    return 0;
}
