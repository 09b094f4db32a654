#ifndef ZYL_BENCH_SAME_FILES_H
#define ZYL_BENCH_SAME_FILES_H

// Whether two files hold the same bytes, read side by side in blocks (the
// files compared may be hundreds of megabytes).

#include <cstdio>
#include <cstring>
#include <string>

inline bool BenchSameFiles(const std::string &a, const std::string &b) {
    FILE *first = std::fopen(a.c_str(), "rb");
    FILE *second = std::fopen(b.c_str(), "rb");
    bool same = first != nullptr && second != nullptr;
    static char x[1 << 16], y[1 << 16];
    while (same) {
        const std::size_t got = std::fread(x, 1, sizeof x, first);
        same = std::fread(y, 1, sizeof y, second) == got && std::memcmp(x, y, got) == 0;
        if (got == 0) break;
    }
    if (first) std::fclose(first);
    if (second) std::fclose(second);
    return same;
}

#endif
