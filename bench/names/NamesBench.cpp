// Names benchmark: files of the shapes that CAD exports produce (a DEF name on
// every part, one name on thousands of parts, unknown node types, nodes with
// many fields), generated at three sizes and read (then released) by
// QvReadFile; at the middle names size Coin's SoDB::readAll reads the same
// files in the same run. Coin is not run at the largest size: it is quadratic
// on several of these shapes. Each read runs in a child process of its own,
// so that the process-wide name table starts empty every time.
//
//   names_bench [--runs N] [--coin-runs N] [--shape NAME] [--no-coin]
//
// --runs: reads per size for this reader (the best counts), 3 by default;
// --coin-runs: the same for Coin, 1 by default (its reads take minutes).
// Prints, per shape, this reader's time per name at each size, the ratio of
// the largest size's to the smallest's, and both readers' times at 10^5.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ChildRun.h"
#include "QvChildArray.h"
#include "QvFieldTable.h"
#include "QvNode.h"
#include "QvRead.h"

#ifdef ZYL_HAVE_COIN
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoSeparator.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The i-th of a family of names that all have one QvString::hash value: the
// byte pairs "Ab" and "ac" hash alike at two positions whose shifts differ
// by 5, so each bit of i picks one of the two at one pair of positions (the
// "x" keeps the pairs clear of the places where the shifts wrap).
std::string sharedHashName(long i) {
    std::string name = "flood";
    for (int pair = 0; pair < 20; pair++) {
        name += (i >> pair) & 1 ? "ac" : "Ab";
        if (pair % 2 == 1) name += 'x';
    }
    return name;
}

void writeDistinctDefs(FILE *f, long n) {
    for (long i = 0; i < n; i++) fprintf(f, "DEF n%ld Cube { }\n", i);
}
void writeDefsThenUses(FILE *f, long n) {
    writeDistinctDefs(f, n);
    for (long i = 0; i < n; i++) fprintf(f, "USE n%ld\n", i);
}
void writeUnknownTypes(FILE *f, long n) {
    for (long i = 0; i < n; i++) fprintf(f, "T%ld { fields [ ] }\n", i);
}
void writeSameName(FILE *f, long n) {
    for (long i = 0; i < n; i++) fputs("DEF Shape Cube { }\n", f);
}
void writeSharedHash(FILE *f, long n) {
    for (long i = 0; i < n; i++) fprintf(f, "DEF %s Cube { }\n", sharedHashName(i).c_str());
}
void writeManyFields(FILE *f, long n) {
    fputs("Thing { fields [ ", f);
    for (long i = 0; i < n; i++) fprintf(f, "%sSFFloat f%ld", i ? ", " : "", i);
    fputs(" ]\n", f);
    for (long i = 0; i < n; i++) fprintf(f, "f%ld %ld\n", i, i);
}

struct Shape {
    const char *name;
    const char *label;
    long sizes[3];
    long comparedSize;  // the size read by both readers
    void (*write)(FILE *, long);
    int childrenPerName;  // children of the top Separator per name; 0: fields of one node
};

const Shape shapes[] = {
    {"defs", "distinct DEF names", {10000, 100000, 1000000}, 100000, writeDistinctDefs, 1},
    {"uses",
     "DEF names, then a USE of each",
     {10000, 100000, 1000000},
     100000,
     writeDefsThenUses,
     2},
    {"types",
     "distinct unknown node type names",
     {10000, 100000, 1000000},
     100000,
     writeUnknownTypes,
     1},
    {"same", "one DEF name on every node", {10000, 100000, 1000000}, 100000, writeSameName, 1},
    {"hash",
     "DEF names sharing one hash value",
     {10000, 100000, 1000000},
     100000,
     writeSharedHash,
     1},
    {"fields",
     "fields declared and set in one node",
     {1000, 10000, 100000},
     100000,
     writeManyFields,
     0},
    // The pair of the first table at twice the size: 200,000 names and uses.
    {"uses2", "200,000 DEF names, then a USE of each", {0, 0, 0}, 200000, writeDefsThenUses, 2},
};

bool writeShape(const Shape &shape, long n, const std::string &path) {
    FILE *f = fopen(path.c_str(), "w");
    if (!f) return false;
    static char buffer[1 << 16];
    setvbuf(f, buffer, _IOFBF, sizeof buffer);
    fputs("#VRML V1.0 ascii\n", f);
    if (shape.childrenPerName) fputs("Separator {\n", f);
    shape.write(f, n);
    fputs("}\n", f);
    return fclose(f) == 0;
}

// Reads and releases the file; -1 when the tree is not the one written.
double readWithQv(const std::string &path, const Shape &shape, long n) {
    const Clock::time_point start = Clock::now();
    QvReadResult read = QvReadFile(path.c_str());
    bool whole = read.complete && read.root && read.root->children->count() == 1;
    if (whole) {
        QvNode *top = (*read.root->children)[0];
        if (shape.childrenPerName)
            whole = top->children && top->children->count() == shape.childrenPerName * n;
        else
            whole = top->getFieldTable() && top->getFieldTable()->getNumFields() == n;
    }
    read.root.reset();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return whole ? seconds : -1;
}

#ifdef ZYL_HAVE_COIN
double readWithCoin(const std::string &path, const Shape &shape, long n) {
    SoDB::init();
    const Clock::time_point start = Clock::now();
    SoInput input;
    if (!input.openFile(path.c_str())) return -1;
    SoSeparator *root = SoDB::readAll(&input);
    if (!root) return -1;
    root->ref();
    // readAll hands out a file's single top-level Separator itself, and wraps
    // any other node in one.
    bool whole = root->getNumChildren() >= 1;
    if (shape.childrenPerName) {
        const int expected = shape.childrenPerName * n;
        auto *top =
            root->getNumChildren() == 1 ? dynamic_cast<SoGroup *>(root->getChild(0)) : nullptr;
        whole = root->getNumChildren() == expected || (top && top->getNumChildren() == expected);
    }
    root->unref();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return whole ? seconds : -1;
}
#endif

// Runs one read in a child process and returns its seconds, or -1.
double inChild(double (*reader)(const std::string &, const Shape &, long), const std::string &path,
               const Shape &shape, long n) {
    fflush(stdout);
    const ChildRun run = RunInChild([&](int fd) {
        char text[64];
        const int length = snprintf(text, sizeof text, "%.17g 0\n", reader(path, shape, n));
        return length > 0 && write(fd, text, static_cast<std::size_t>(length)) == length ? 0 : 1;
    });
    return run.ok ? run.seconds : -1;
}

// The best of runs reads, or -1 when one failed.
double best(double (*reader)(const std::string &, const Shape &, long), const std::string &path,
            const Shape &shape, long n, int runs) {
    double fastest = -1;
    for (int i = 0; i < runs; i++) {
        const double seconds = inChild(reader, path, shape, n);
        if (seconds < 0) return -1;
        if (fastest < 0 || seconds < fastest) fastest = seconds;
    }
    return fastest;
}

// Microseconds per name, as text ("failed" when the read failed).
std::string perName(double seconds, long n) {
    if (seconds < 0) return "failed";
    char text[32];
    snprintf(text, sizeof text, "%.3f", seconds * 1e6 / n);
    return text;
}

}  // namespace

int main(int argc, char **argv) {
    int runs = 3, coinRuns = 1;
    bool coin = true;
    const char *only = nullptr;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = atoi(argv[++i]);
        else if (strcmp(argv[i], "--coin-runs") == 0 && i + 1 < argc)
            coinRuns = atoi(argv[++i]);
        else if (strcmp(argv[i], "--shape") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (strcmp(argv[i], "--no-coin") == 0)
            coin = false;
        else {
            fprintf(stderr, "usage: %s [--runs N] [--coin-runs N] [--shape NAME] [--no-coin]\n",
                    argv[0]);
            return 2;
        }
    }
    if (runs < 1 || coinRuns < 1) {
        fprintf(stderr, "names_bench: --runs and --coin-runs must be at least 1\n");
        return 2;
    }
#ifndef ZYL_HAVE_COIN
    coin = false;
#endif
    // One file per run, so that runs side by side do not share it.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zyl_names_bench_" + std::to_string(getpid()) + ".wrl"))
                                 .string();

    printf("%-8s %-40s %10s %10s %10s %7s %10s %10s %8s\n", "shape", "", "us/name", "", "", "last/",
           "this (s)", "Coin (s)", "Coin/");
    printf("%-8s %-40s %10s %10s %10s %7s %10s %10s %8s\n", "", "sizes (fields: 10^3 to 10^5)",
           "10^4", "10^5", "10^6", "first", "at 10^5", "at 10^5", "this");
    int status = 0;
    for (const Shape &shape : shapes) {
        if (only && strcmp(only, shape.name) != 0) continue;
        std::string cells[3];
        double first = -1, last = -1, atCompared = -1;
        for (int k = 0; k < 3; k++) {
            const long n = shape.sizes[k];
            if (n == 0) continue;
            if (!writeShape(shape, n, path)) {
                fprintf(stderr, "names_bench: cannot write %s\n", path.c_str());
                return 1;
            }
            const double seconds = best(readWithQv, path, shape, n, runs);
            if (seconds < 0) status = 1;
            cells[k] = perName(seconds, n);
            if (k == 0) first = seconds / n;
            if (k == 2) last = seconds / n;
            if (n == shape.comparedSize) atCompared = seconds;
        }
        const long compared = shape.comparedSize;
        if (!writeShape(shape, compared, path)) return 1;
        if (atCompared < 0) atCompared = best(readWithQv, path, shape, compared, runs);
        double coinSeconds = -1;
#ifdef ZYL_HAVE_COIN
        if (coin) coinSeconds = best(readWithCoin, path, shape, compared, coinRuns);
#endif
        char ratio[16] = "", coinText[16] = "-", speedup[16] = "-";
        if (first > 0 && last > 0) snprintf(ratio, sizeof ratio, "%.2f", last / first);
        if (coinSeconds > 0) {
            snprintf(coinText, sizeof coinText, "%.3f", coinSeconds);
            if (atCompared > 0) snprintf(speedup, sizeof speedup, "%.1f", coinSeconds / atCompared);
        } else if (coin) {
            snprintf(coinText, sizeof coinText, "failed");
        }
        char label[64];
        snprintf(label, sizeof label, "%s%s", shape.label,
                 compared == 100000 ? "" : " (compared at 2x10^5)");
        printf("%-8s %-40s %10s %10s %10s %7s %10.3f %10s %8s\n", shape.name, label,
               cells[0].c_str(), cells[1].c_str(), cells[2].c_str(), ratio, atCompared, coinText,
               speedup);
        fflush(stdout);
    }
    std::filesystem::remove(path);
    return status;
}
