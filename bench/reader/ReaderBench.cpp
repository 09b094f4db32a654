// Reader benchmark: writes a large grid mesh (one Coordinate3 with side x side
// points, one IndexedFaceSet with its (side - 1)^2 quads) and reads it with
// QvDB::read and, in the same run, with Coin's SoDB::readAll. Each read runs
// in a fresh child process, so that its peak resident memory (getrusage of
// the child) is its own; the child reports its read time through a pipe.
//
//   reader_bench [--side N] [--runs N] [--file PATH] [--keep] [--import]
//                [--convert] [--scaling] [--vrml97] [--import97]
//
// Prints both times (best of the runs), both peaks and the ratios: the
// median of the ratios of runs made in turn (ours, Coin's, ours, ...), and
// that of the best times. Each side
// must have read every point and face index of the grid, or the run fails.
// With --import it measures, each in its own process as well, the whole
// import (ZylLoadVrml: read, conversion, tear-down of the tree) beside
// QvDB::read alone, and Coin's readAll followed by the SoCallbackAction
// triangle walk a viewer makes before it can draw; the import must have made
// two triangles of every quad. With --convert it measures the work of
// `zylvrml convert` (ZylLoadVrml, then ZylSaveVrml of the root bag) against
// Coin reading the file and writing it again (SoWriteAction). With --scaling
// it imports grids of 250, 500, 1000 and 4000 points a side (the last where
// disk and memory have room), on one thread and on all, and prints the time
// and peak memory per triangle of each; the time should not grow with the
// size. With --import the import is measured on one thread too. With --vrml97 it
// writes the same grid as VRML97 too (Shape { geometry IndexedFaceSet { coord
// Coordinate { ... } coordIndex [...] } }) and reads it with the VRML97
// reader, in turn with QvDB::read on the VRML 1.0 file (each on one thread
// and on all), and with Coin. Without these options it reads the grid with
// QvDB::read on one thread and on all, each in turn with Coin.
// With --import97 it measures the import of the VRML97 grid (ZylLoadVrml)
// against Coin's read and triangle walk of that file, and against the import
// of the VRML 1.0 grid.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BenchMedian.h"
#include "ChildRun.h"
#include "QvChildArray.h"
#include "QvCoordinate3.h"
#include "QvIndexedFaceSet.h"
#include "QvInput.h"
#include "QvNode.h"
#include "QvRead.h"
#include "Vrml97Reader.h"
#include "Vrml97SceneSummary.h"

#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

#ifdef ZYL_HAVE_COIN
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include "CoinSceneCounts.h"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The grid file, written in the layout an exporter would use: VRML 1.0, or
// the same numbers in the same layout as VRML97.
bool writeGrid(const std::string &path, int side, bool vrml97 = false) {
    FILE *file = fopen(path.c_str(), "w");
    if (!file) return false;
    static char buffer[1 << 16];
    setvbuf(file, buffer, _IOFBF, sizeof buffer);
    if (vrml97)
        fputs("#VRML V2.0 utf8\n\nShape {\n  geometry IndexedFaceSet {\n  coord Coordinate {\n"
              "    point [\n",
              file);
    else
        fputs("#VRML V1.0 ascii\n\nSeparator {\n  Coordinate3 {\n    point [\n", file);
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            fprintf(file, "      %g %g %g,\n", x * 0.001, y * 0.001,
                    0.01 * ((x * 7 + y * 13) % 100) / 100.0);
    fputs(vrml97 ? "    ]\n  }\n    coordIndex [\n"
                 : "    ]\n  }\n  IndexedFaceSet {\n    coordIndex [\n",
          file);
    for (int y = 0; y + 1 < side; y++)
        for (int x = 0; x + 1 < side; x++) {
            int corner = y * side + x;
            fprintf(file, "      %d, %d, %d, %d, -1,\n", corner, corner + 1, corner + side + 1,
                    corner + side);
        }
    fputs("    ]\n  }\n}\n", file);
    return fclose(file) == 0;
}

// One read in this process, on one thread or on every hardware thread;
// returns the seconds it took, or -1 on failure. checked receives a count
// that shows the whole file arrived.
double readWithQv(const char *path, long &checked, bool allThreads = false) {
    setlocale(LC_NUMERIC, "C");
    Clock::time_point start = Clock::now();
    QvReadOptions options;
    options.threads = allThreads ? 0 : 1;
    QvReadResult read = QvReadFile(path, options);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    checked = -1;
    if (read.complete && read.root) {
        QvNode *separator = (*read.root->children)[0];
        if (separator && separator->children && separator->children->count() == 2) {
            auto *coordinates = dynamic_cast<QvCoordinate3 *>((*separator->children)[0]);
            auto *faceSet = dynamic_cast<QvIndexedFaceSet *>((*separator->children)[1]);
            if (coordinates && faceSet) checked = coordinates->point.num + faceSet->coordIndex.num;
        }
    }
    return read.complete ? seconds : -1;
}

// The VRML97 reader over the file as QvReadFile reads a file (a 64 KiB
// stream buffer), on one thread or on all; checked as for readWithQv.
double readWithVrml97(const char *path, long &checked, bool allThreads = false) {
    setlocale(LC_NUMERIC, "C");
    Clock::time_point start = Clock::now();
    checked = -1;
    static char streamBuffer[QvInput::bufferSize];
    FILE *file = fopen(path, "r");
    if (!file) return -1;
    setvbuf(file, streamBuffer, _IOFBF, sizeof streamBuffer);
    auto input = std::make_unique<QvInput>();
    input->setFilePointer(file);
    input->setThreads(allThreads ? 0 : 1);
    Vrml97Scene scene;
    const bool read = input->checkHeader() && input->getVersion() == 2.0f &&
                      Vrml97Read(*input, path, Vrml97ReadOptions(), scene);
    fclose(file);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!read) return -1;
    const Vrml97SceneSummary summary = Vrml97SceneSummary::Of(scene);
    checked = summary.coordinates + summary.faceIndices;
    return seconds;
}

// The triangles of the surfacic reps under a rep.
long trianglesUnder(const ZylRep *rep) {
    if (const auto *surface = dynamic_cast<const ZylSurfacicRep *>(rep)) {
        long triangles = 0;
        for (int i = 0; i < surface->GetFaceCount(); ++i)
            if (const Zyl3DFaceGP *face = surface->GetFace(i)) triangles += face->CountTriangles();
        return triangles;
    }
    long triangles = 0;
    if (const auto *bag = dynamic_cast<const Zyl3DBagRep *>(rep))
        for (int i = 0; i < bag->GetChildCount(); ++i)
            triangles += trianglesUnder(bag->GetChild(i));
    return triangles;
}

// The root bag of the import on one thread: ZylImportVrml with the
// settings' options and `threads` 1; null when it fails.
Zyl3DBagRep *loadOnOneThread(const char *path) {
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.threads = 1;
    return ZylImportVrml(path, options).TakeRoot();
}

// The whole import in this process (ZylLoadVrml, on every core, or on one
// thread), the release of what it made excluded. checked receives the
// triangles it made.
double importWithZyl(const char *path, long &checked, bool oneThread = false) {
    Clock::time_point start = Clock::now();
    Zyl3DBagRep *root = oneThread ? loadOnOneThread(path) : ZylLoadVrml(path);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    checked = -1;
    if (!root) return -1;
    checked = trianglesUnder(root);
    root->Release();
    return seconds;
}

// What `zylvrml convert` does: the import, then the export of the root bag
// next to the file; checked receives the triangles imported.
double convertWithZyl(const char *path, long &checked) {
    Clock::time_point start = Clock::now();
    Zyl3DBagRep *root = ZylLoadVrml(path);
    checked = -1;
    if (!root) return -1;
    ZylRep *reps[] = {root};
    const std::string out = std::string(path) + ".converted.wrl";
    const int failed = ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(out), 0);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    checked = failed ? -1 : trianglesUnder(root);
    root->Release();
    std::filesystem::remove(out);
    return failed ? -1 : seconds;
}

#ifdef ZYL_HAVE_COIN
void CountTriangle(void *data, SoCallbackAction *, const SoPrimitiveVertex *,
                   const SoPrimitiveVertex *, const SoPrimitiveVertex *) {
    ++*static_cast<long *>(data);
}

// The scene of the file read by SoDB::readAll, referenced; null when the
// read fails.
SoSeparator *readCoinScene(const char *path) {
    SoDB::init();
    SoInput input;
    if (!input.openFile(path)) return nullptr;
    SoSeparator *root = SoDB::readAll(&input);
    if (root) root->ref();
    return root;
}

// readAll, then the triangle walk; checked receives the triangles met.
double walkWithCoin(const char *path, long &checked) {
    Clock::time_point start = Clock::now();
    SoSeparator *root = readCoinScene(path);
    if (!root) return -1;
    long triangles = 0;
    SoCallbackAction walk;
    walk.addTriangleCallback(SoShape::getClassTypeId(), CountTriangle, &triangles);
    walk.apply(root);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    checked = triangles;
    root->unref();
    return seconds;
}

// readAll, then SoWriteAction into a file next to the input; checked
// receives the face indices Coin read.
double convertWithCoin(const char *path, long &checked) {
    Clock::time_point start = Clock::now();
    SoSeparator *root = readCoinScene(path);
    if (!root) return -1;
    const std::string out = std::string(path) + ".coin.wrl";
    SoOutput output;
    if (!output.openFile(out.c_str())) {
        root->unref();
        return -1;
    }
    SoWriteAction write(&output);
    write.apply(root);
    output.closeFile();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    checked = CoinSceneCounts::of(root).faceIndices;
    root->unref();
    std::filesystem::remove(out);
    return seconds;
}

double readWithCoin(const char *path, long &checked) {
    Clock::time_point start = Clock::now();
    SoSeparator *root = readCoinScene(path);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!root) return -1;
    // The same count as ours: every point and face index arrived.
    const CoinSceneCounts counts = CoinSceneCounts::of(root);
    checked = counts.coordinates + counts.faceIndices;
    root->unref();
    return seconds;
}
#endif

// Runs this program again as "--child READER FILE" and collects its result.
ChildRun runChild(const char *reader, const std::string &path) {
    return RunInChild([&](int channel) {
        dup2(channel, STDOUT_FILENO);
        execl("/proc/self/exe", "reader_bench", "--child", reader, path.c_str(), (char *)nullptr);
        return 127;
    });
}

int childMain(const char *reader, const char *path) {
    long checked = 0;
    double seconds = -1;
    if (strcmp(reader, "qv") == 0)
        seconds = readWithQv(path, checked);
    else if (strcmp(reader, "qvall") == 0)
        seconds = readWithQv(path, checked, true);
    else if (strcmp(reader, "vrml97") == 0)
        seconds = readWithVrml97(path, checked);
    else if (strcmp(reader, "vrml97all") == 0)
        seconds = readWithVrml97(path, checked, true);
    else if (strcmp(reader, "import") == 0)
        seconds = importWithZyl(path, checked);
    else if (strcmp(reader, "import1") == 0)
        seconds = importWithZyl(path, checked, true);
    else if (strcmp(reader, "convert") == 0)
        seconds = convertWithZyl(path, checked);
#ifdef ZYL_HAVE_COIN
    else if (strcmp(reader, "coin") == 0)
        seconds = readWithCoin(path, checked);
    else if (strcmp(reader, "coinwalk") == 0)
        seconds = walkWithCoin(path, checked);
    else if (strcmp(reader, "coinconvert") == 0)
        seconds = convertWithCoin(path, checked);
#endif
    printf("%.6f %ld\n", seconds, checked);
    return seconds >= 0 ? 0 : 1;
}

// The best time and the highest peak of several runs of one reader.
bool measure(const char *reader, const std::string &path, int runs, ChildRun &best) {
    for (int i = 0; i < runs; i++) {
        ChildRun run = runChild(reader, path);
        if (!run.ok) return false;
        if (i == 0 || run.seconds < best.seconds) best.seconds = run.seconds;
        if (run.peakKiB > best.peakKiB) best.peakKiB = run.peakKiB;
        best.checked = run.checked;
        best.ok = true;
    }
    return true;
}

// Runs of ours and Coin's in turn (ours, Coin, ours, ...): the best time and
// highest peak of each, and the median of the pairs' speed-ups (Coin's time
// over ours). The machine's speed may drift during a run of several seconds;
// a pair's two runs share the same conditions, so their ratio is steadier
// than the ratio of the two best times.
bool measurePair(const char *oursReader, const char *coinReader, const std::string &path, int runs,
                 ChildRun &ours, ChildRun &coin, double &medianSpeedup) {
    std::vector<double> speedups;
    for (int i = 0; i < runs; i++) {
        ChildRun a = runChild(oursReader, path);
        ChildRun b = runChild(coinReader, path);
        if (!a.ok || !b.ok || a.seconds <= 0) return false;
        for (auto [run, best] : {std::pair<ChildRun *, ChildRun *>{&a, &ours}, {&b, &coin}}) {
            if (i == 0 || run->seconds < best->seconds) best->seconds = run->seconds;
            if (run->peakKiB > best->peakKiB) best->peakKiB = run->peakKiB;
            best->checked = run->checked;
            best->ok = true;
        }
        speedups.push_back(b.seconds / a.seconds);
    }
    medianSpeedup = BenchMedian(std::move(speedups));
    return true;
}

// Ours against Coin's where Coin is available (runs in turn), ours alone
// otherwise; each side must report the count it is given.
struct Comparison {
    ChildRun ours, coin;
    double speedup = 0;  // median of the pairs' Coin / ours
};
bool measureAgainstCoin(const char *oursReader, long long oursChecked, const char *coinReader,
                        long long coinChecked, const std::string &path, int runs,
                        Comparison &result) {
#ifdef ZYL_HAVE_COIN
    return measurePair(oursReader, coinReader, path, runs, result.ours, result.coin,
                       result.speedup) &&
           result.ours.checked == oursChecked && result.coin.checked == coinChecked;
#else
    (void)coinReader;
    (void)coinChecked;
    return measure(oursReader, path, runs, result.ours) && result.ours.checked == oursChecked;
#endif
}

// One side's line: its label, best time and peak, and a note after "best of N".
void printRun(const char *label, const ChildRun &run, int runs, const std::string &note = "") {
    printf("%-15s%8.3f s   peak %8.1f MiB   (best of %d%s)\n", label, run.seconds,
           run.peakKiB / 1024.0, runs, note.c_str());
}

// Coin's line and the verdict "NAME: ours ... faster than AGAINST".
void printCoinSide(const char *label, const Comparison &c, int runs, const char *name,
                   const char *against, const std::string &note = "") {
#ifdef ZYL_HAVE_COIN
    printRun(label, c.coin, runs, note);
    printf("%s: ours %.2f x faster than %s (median of %d runs in turn; best times: %.2f x); "
           "peak memory: ours %.2f of Coin's\n",
           name, c.speedup, against, runs, c.coin.seconds / c.ours.seconds,
           static_cast<double>(c.ours.peakKiB) / c.coin.peakKiB);
#else
    (void)label, (void)c, (void)runs, (void)name, (void)against, (void)note;
    printf("Coin is not available: no reference figures\n");
#endif
}

// The import beside QvDB::read alone (ours) and Coin's read and walk; 0 when
// every run succeeded.
int compareImports(const std::string &path, int runs, const ChildRun &read, long long quads) {
    Comparison c;
    if (!measureAgainstCoin("import", 2 * quads, "coinwalk", 2 * quads, path, runs, c)) {
        fprintf(stderr, "reader_bench: the import or Coin's read and walk failed on the grid\n");
        return 1;
    }
    ChildRun alone;
    if (!measure("import1", path, runs, alone) || alone.checked != 2 * quads) {
        fprintf(stderr, "reader_bench: the import on one thread failed on the grid\n");
        return 1;
    }
    char note[96];
    snprintf(note, sizeof note, "; %.1f %% over QvDB::read",
             100.0 * (alone.seconds / read.seconds - 1.0));
    printRun("import 1 thread", alone, runs, note);
    snprintf(note, sizeof note, "; %u threads; %.1f %% over QvDB::read, %.2f x one thread's speed",
             std::max(1u, std::thread::hardware_concurrency()),
             100.0 * (c.ours.seconds / read.seconds - 1.0), alone.seconds / c.ours.seconds);
    printRun("ZylLoadVrml", c.ours, runs, note);
    snprintf(note, sizeof note, "; %ld triangles", c.coin.checked);
    printCoinSide("Coin read+walk", c, runs, "import", "Coin's read and walk", note);
    return 0;
}

// The import of the grid written as VRML97 beside Coin's read and walk of
// that file, and beside the import of the same grid written as VRML 1.0 (at
// path); 0 when every run succeeded.
int compareVrml97Imports(const std::string &path, int side, int runs, long long quads, bool keep) {
    const std::string path97 = path + ".vrml97.wrl";
    if (!writeGrid(path97, side, true)) return 1;
    ChildRun vrml1;
    Comparison c;
    const bool measured =
        measure("import", path, runs, vrml1) && vrml1.checked == 2 * quads &&
        measureAgainstCoin("import", 2 * quads, "coinwalk", 2 * quads, path97, runs, c);
    if (!keep) std::filesystem::remove(path97);
    if (!measured) {
        fprintf(stderr, "reader_bench: an import or Coin's read and walk failed on the grid\n");
        return 1;
    }
    printRun("VRML 1.0 import", vrml1, runs);
    char note[64];
    snprintf(note, sizeof note, "; %.1f %% over the VRML 1.0 import",
             100.0 * (c.ours.seconds / vrml1.seconds - 1.0));
    printRun("VRML97 import", c.ours, runs, note);
    snprintf(note, sizeof note, "; %ld triangles", c.coin.checked);
    printCoinSide("Coin read+walk", c, runs, "import", "Coin's read and walk", note);
    return 0;
}

// The convert command's work against Coin reading and writing the file; 0
// when every run succeeded.
int compareConverts(const std::string &path, int runs, long long quads) {
    Comparison c;
    if (!measureAgainstCoin("convert", 2 * quads, "coinconvert", 5 * quads, path, runs, c)) {
        fprintf(stderr, "reader_bench: the conversion or Coin's read and write failed\n");
        return 1;
    }
    printRun("convert", c.ours, runs, "; ZylLoadVrml + ZylSaveVrml");
    printCoinSide("Coin read+write", c, runs, "convert", "Coin's read and write");
    return 0;
}

// The VRML97 reader on the grid written as VRML97 against QvDB::read on the
// VRML 1.0 grid at path, in turn, each on one thread and on all; then Coin on
// the VRML97 file. 0 when every run succeeded.
int compareVrml97(const std::string &path, int side, int runs, long long values, bool keep) {
    const std::string path97 = path + ".vrml97.wrl";
    if (!writeGrid(path97, side, true)) return 1;
    printf("VRML97 grid file %s: %.1f MB\n", path97.c_str(),
           std::filesystem::file_size(path97) / 1e6);
    struct Side {
        const char *reader;
        const std::string *file;
        ChildRun best;
    };
    Side sides[] = {{"vrml97", &path97, {}},
                    {"qv", &path, {}},
                    {"vrml97all", &path97, {}},
                    {"qvall", &path, {}}};
    std::vector<double> ratios, allRatios;
    for (int i = 0; i < runs; i++) {
        ChildRun run[4];
        for (int k = 0; k < 4; k++) {
            run[k] = runChild(sides[k].reader, *sides[k].file);
            if (!run[k].ok || run[k].checked != values || run[k].seconds <= 0) {
                fprintf(stderr, "reader_bench: a reader did not read the whole grid\n");
                std::filesystem::remove(path97);
                return 1;
            }
            ChildRun &best = sides[k].best;
            if (i == 0 || run[k].seconds < best.seconds) best.seconds = run[k].seconds;
            if (run[k].peakKiB > best.peakKiB) best.peakKiB = run[k].peakKiB;
        }
        ratios.push_back(run[0].seconds / run[1].seconds);
        allRatios.push_back(run[2].seconds / run[3].seconds);
    }
    const ChildRun &v97 = sides[0].best, &qv = sides[1].best, &v97all = sides[2].best,
                   &qvall = sides[3].best;
    printRun("QvDB::read", qv, runs, "; VRML 1.0 file, 1 thread");
    printRun("Vrml97Read", v97, runs, "; VRML97 file, 1 thread");
    printRun("QvDB::read", qvall, runs, "; VRML 1.0 file, all threads");
    printRun("Vrml97Read", v97all, runs, "; VRML97 file, all threads");
    printf("vrml97: reading takes %.2f x the VRML 1.0 reader's time on 1 thread, %.2f x on all "
           "(medians of %d runs in turn; best times: %.2f x, %.2f x); peak memory %.2f x; all "
           "threads %.2f x one thread's speed\n",
           BenchMedian(std::move(ratios)), BenchMedian(std::move(allRatios)), runs,
           v97.seconds / qv.seconds, v97all.seconds / qvall.seconds,
           static_cast<double>(v97.peakKiB) / qv.peakKiB, v97.seconds / v97all.seconds);
#ifdef ZYL_HAVE_COIN
    ChildRun coin;
    if (measure("coin", path97, runs, coin) && coin.checked == values) {
        printRun("SoDB::readAll", coin, runs, "; VRML97 file");
        printf("vrml97: ours %.2f x faster than Coin on the VRML97 file on 1 thread, %.2f x on "
               "all (best times); peak memory: ours %.2f of Coin's\n",
               coin.seconds / v97.seconds, coin.seconds / v97all.seconds,
               static_cast<double>(v97all.peakKiB) / coin.peakKiB);
    } else {
        printf("Coin did not read the whole VRML97 grid\n");
    }
#endif
    if (!keep) std::filesystem::remove(path97);
    return 0;
}

// The import of grids of growing size: the time per triangle of each.
// The 4000 x 4000 grid is 1.1 GB of text and its import needs about as much
// memory: it is measured only where the disk and the memory have room for
// both with some to spare.
bool roomForLargeGrid(const std::string &path) {
    std::error_code error;
    const fs::space_info disk = fs::space(fs::absolute(path).parent_path(), error);
    if (error || disk.available < (3ULL << 30)) return false;
    FILE *info = fopen("/proc/meminfo", "r");
    if (!info) return false;
    char line[256];
    unsigned long long availableKiB = 0;
    while (fgets(line, sizeof line, info))
        if (sscanf(line, "MemAvailable: %llu kB", &availableKiB) == 1) break;
    fclose(info);
    return availableKiB > (4ULL << 20);
}

// The import of grids of growing size, on one thread and on all: the time
// per triangle of each (which should not grow with the size) and the peak
// memory per triangle (at most 40 bytes the target).
int importScaling(const std::string &path, int runs) {
    for (int side : {250, 500, 1000, 4000}) {
        if (side == 4000 && !roomForLargeGrid(path)) {
            printf("import 4000 x 4000: skipped (less than 3 GiB of disk or 4 GiB of memory "
                   "free)\n");
            continue;
        }
        if (!writeGrid(path, side)) return 1;
        const long long quads = static_cast<long long>(side - 1) * (side - 1);
        const int sideRuns = side == 4000 ? std::min(runs, 2) : runs;
        for (const char *reader : {"import1", "import"}) {
            ChildRun run;
            if (!measure(reader, path, sideRuns, run) || run.checked != 2 * quads) {
                fprintf(stderr, "reader_bench: the import of the %d grid failed\n", side);
                return 1;
            }
            printf("import %4d x %-4d %-7s %8.3f s   %6.1f ns per triangle   peak %7.1f MiB "
                   "(%.1f bytes per triangle)\n",
                   side, side, strcmp(reader, "import") == 0 ? "all" : "1 thread", run.seconds,
                   1e9 * run.seconds / (2.0 * quads), run.peakKiB / 1024.0,
                   1024.0 * run.peakKiB / (2.0 * quads));
            fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 4 && strcmp(argv[1], "--child") == 0) return childMain(argv[2], argv[3]);

    int side = 1000, runs = 5;
    bool keep = false, import = false, convert = false, scaling = false, vrml97 = false,
         import97 = false;
    std::string path =
        (std::filesystem::temp_directory_path() / "zyl_reader_bench_grid.wrl").string();
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--side") == 0 && i + 1 < argc)
            side = atoi(argv[++i]);
        else if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = atoi(argv[++i]);
        else if (strcmp(argv[i], "--file") == 0 && i + 1 < argc)
            path = argv[++i];
        else if (strcmp(argv[i], "--keep") == 0)
            keep = true;
        else if (strcmp(argv[i], "--import") == 0)
            import = true;
        else if (strcmp(argv[i], "--convert") == 0)
            convert = true;
        else if (strcmp(argv[i], "--scaling") == 0)
            scaling = true;
        else if (strcmp(argv[i], "--vrml97") == 0)
            vrml97 = true;
        else if (strcmp(argv[i], "--import97") == 0)
            import97 = true;
        else {
            fprintf(stderr,
                    "usage: %s [--side N] [--runs N] [--file PATH] [--keep] [--import] "
                    "[--convert] [--scaling] [--vrml97] [--import97]\n",
                    argv[0]);
            return 2;
        }
    }
    if (side < 2 || runs < 1) {
        fprintf(stderr, "reader_bench: --side must be at least 2 and --runs at least 1\n");
        return 2;
    }

    if (!writeGrid(path, side)) {
        fprintf(stderr, "reader_bench: cannot write %s\n", path.c_str());
        return 1;
    }
    long long quads = static_cast<long long>(side - 1) * (side - 1);
    printf("grid file %s: %.1f MB, %d points, %lld quads\n", path.c_str(),
           std::filesystem::file_size(path) / 1e6, side * side, quads);
    fflush(stdout);

    const long long values = side * side + 5 * quads;
    int status = 0;
    if (vrml97 || import97) {
        if (vrml97) status = compareVrml97(path, side, runs, values, keep);
        if (import97) status = compareVrml97Imports(path, side, runs, quads, keep) || status;
    } else if (!import && !convert && !scaling) {
        // The reader alone against Coin's, on one thread and on all.
        Comparison one, all;
        if (!measureAgainstCoin("qv", values, "coin", values, path, runs, one) ||
            !measureAgainstCoin("qvall", values, "coin", values, path, runs, all)) {
            fprintf(stderr, "reader_bench: a reader did not read the whole grid\n");
            status = 1;
        } else {
            printRun("QvDB::read", one.ours, runs, "; 1 thread");
            printCoinSide("SoDB::readAll", one, runs, "speed, 1 thread", "Coin");
            char note[48];
            snprintf(note, sizeof note, "; %u threads",
                     std::max(1u, std::thread::hardware_concurrency()));
            printRun("QvDB::read", all.ours, runs, note);
            printCoinSide("SoDB::readAll", all, runs, "speed, all threads", "Coin");
        }
    } else {
        ChildRun read;
        if (!measure("qv", path, runs, read) || read.checked != values) {
            fprintf(stderr, "reader_bench: QvDB::read did not read the whole grid\n");
            status = 1;
        } else {
            printRun("QvDB::read", read, runs);
        }
        if (import) status = compareImports(path, runs, read, quads) || status;
        if (convert) status = compareConverts(path, runs, quads) || status;
        if (scaling) status = importScaling(path, runs) || status;
    }
    if (!keep) std::filesystem::remove(path);
    return status;
}
