// zylvrml convert on the 1,000 x 1,000 grid (one Coordinate3 of a million
// points and an IndexedFaceSet of 998,001 quads, about 65 MB), side by side:
//   zylvrml info grid.wrl              the import alone (and its summary walk)
//   zylvrml convert grid.wrl out.wrl   import, then ZylSaveVrml
//   zylvrml convert grid.wrl grid.glb  import, then ZylSaveGltf
//   zylvrml convert --threads 1 grid.wrl out1.wrl
//                                      the .wrl on one thread (import and writer)
// The four commands run in turn, seven rounds of one process each (the
// machine's speed drifts over the seconds of a run; the commands of one
// round share its conditions). Prints the best wall time of each, what the
// glTF and the VRML writing add to the import (the median over the rounds of
// each round's ratio to info), what all threads gain over one in the
// conversion to .wrl (whose two files must be the same), the file sizes and
// the size of the .glb against the VRML text.
//
// Run: build/<dir>/bench/convert/convert_bench

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchMedian.h"
#include "BenchSameFiles.h"

namespace {

constexpr int kSide = 1000;

std::string BenchFile(const char *name) {
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zyl_convert_bench_" +
           std::to_string(getpid()) + "_" + name;
}

long long SizeOf(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

// The grid, point by point and quad by quad, as an exporter lays it out.
bool WriteGridFile(const std::string &path) {
    FILE *out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    std::fputs("#VRML V1.0 ascii\n\nSeparator {\n  Coordinate3 {\n    point [\n", out);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column) {
            const double height = 0.01 * ((column * 7 + row * 13) % 100) / 100.0;
            std::fprintf(out, "      %g %g %g,\n", column * 0.001, row * 0.001, height);
        }
    std::fputs("    ]\n  }\n  IndexedFaceSet {\n    coordIndex [\n", out);
    for (int row = 0; row + 1 < kSide; ++row)
        for (int column = 0; column + 1 < kSide; ++column) {
            const int first = row * kSide + column;
            std::fprintf(out, "      %d, %d, %d, %d, -1,\n", first, first + 1, first + kSide + 1,
                         first + kSide);
        }
    std::fputs("    ]\n  }\n}\n", out);
    return std::fclose(out) == 0;
}

// The wall time of one run of the command, in seconds; negative when it failed.
double TimeOf(const std::string &command) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system((command + " > /dev/null").c_str()) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writes what the page cache holds to disk.
void Sync() { ::sync(); }

}  // namespace

int main() {
    const std::string grid = BenchFile("grid.wrl"), wrl = BenchFile("out.wrl"),
                      glb = BenchFile("grid.glb"), wrlOneThread = BenchFile("out1.wrl");
    if (!WriteGridFile(grid)) {
        std::fprintf(stderr, "convert_bench: cannot write %s\n", grid.c_str());
        return 1;
    }
    const std::string tool = std::string("env -u ZylVrmlUnit '") + ZYL_TOOL_PATH + "'";
    constexpr int kRounds = 7;
    double info = -1, toWrl = -1, toGlb = -1, toWrlOneThread = -1;
    std::vector<double> glbOverInfo, wrlOverInfo, oneOverAll;
    for (int round = 0; round < kRounds; ++round) {
        // Each written file goes to disk before the next command starts
        // (untimed): the .wrl's 190 MB still being flushed would slow
        // whatever comes next.
        const double i = TimeOf(tool + " info '" + grid + "'");
        const double g = TimeOf(tool + " convert '" + grid + "' '" + glb + "'");
        Sync();
        const double w = TimeOf(tool + " convert '" + grid + "' '" + wrl + "'");
        Sync();
        const double w1 =
            TimeOf(tool + " convert --threads 1 '" + grid + "' '" + wrlOneThread + "'");
        Sync();
        if (i <= 0 || g < 0 || w <= 0 || w1 < 0) {
            info = -1;
            break;
        }
        info = round == 0 ? i : std::min(info, i);
        toGlb = round == 0 ? g : std::min(toGlb, g);
        toWrl = round == 0 ? w : std::min(toWrl, w);
        toWrlOneThread = round == 0 ? w1 : std::min(toWrlOneThread, w1);
        glbOverInfo.push_back(g / i);
        wrlOverInfo.push_back(w / i);
        oneOverAll.push_back(w1 / w);
    }
    const bool sameBytes = BenchSameFiles(wrl, wrlOneThread);
    const long long gridBytes = SizeOf(grid), wrlBytes = SizeOf(wrl), glbBytes = SizeOf(glb);
    std::remove(grid.c_str());
    std::remove(wrl.c_str());
    std::remove(glb.c_str());
    std::remove(wrlOneThread.c_str());
    if (info < 0 || toWrl < 0 || toGlb < 0 || toWrlOneThread < 0 || wrlBytes == 0) {
        std::fprintf(stderr, "convert_bench: a command failed\n");
        return 1;
    }
    if (!sameBytes) {
        std::fprintf(stderr, "convert_bench: one thread and all threads wrote different .wrl\n");
        return 1;
    }
    std::printf(
        "grid %.1f MB, best of %d: info %.3f s, convert to .wrl %.3f s, convert to .glb %.3f s\n",
        gridBytes / 1e6, kRounds, info, toWrl, toGlb);
    std::printf("glTF writing adds %.0f %% to the import (info); VRML writing %.0f %% (medians "
                "of %d rounds run in turn; best times: %.0f %% and %.0f %%)\n",
                100.0 * (BenchMedian(glbOverInfo) - 1), 100.0 * (BenchMedian(wrlOverInfo) - 1),
                kRounds, 100.0 * (toGlb - info) / info, 100.0 * (toWrl - info) / info);
    std::printf("convert to .wrl on one thread %.3f s (best): all threads are %.2f x as fast "
                "(median of the rounds' ratios), with the same bytes\n",
                toWrlOneThread, BenchMedian(oneOverAll));
    std::printf(".glb %.1f MB, .wrl %.1f MB: the .glb is %.0f %% of the VRML text\n",
                glbBytes / 1e6, wrlBytes / 1e6, 100.0 * glbBytes / wrlBytes);
    return 0;
}
