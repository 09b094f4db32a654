// Reading the two long lists of a mesh file: the points of a Coordinate3
// (MFVec3f) and the face indices of an IndexedFaceSet (MFLong), as a
// 1000 x 1000 grid writes them. Reports the bytes of list text read per
// second, and the same lists read into Coin's fields (SoMFVec3f, SoMFInt32)
// as the reference in the same run; without Coin it says it has none.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#ifdef ZYL_HAVE_COIN
#include <Inventor/SbName.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/fields/SoMFInt32.h>
#include <Inventor/fields/SoMFVec3f.h>
#endif

#include "BenchmarkRun.h"
#include "QvInput.h"
#include "QvMFLong.h"
#include "QvMFVec3f.h"
#include "QvName.h"

namespace {

const int gridSize = 1000;

std::string pointList() {
    std::string text = "[\n";
    char buf[96];
    for (int y = 0; y < gridSize; ++y)
        for (int x = 0; x < gridSize; ++x) {
            std::snprintf(buf, sizeof buf, "  %g %g %g,\n", x * 0.001, y * 0.001,
                          (x * y % 97) * 0.0123);
            text += buf;
        }
    return text + "]\n";
}

std::string indexList() {
    std::string text = "[\n";
    char buf[96];
    const int row = gridSize + 1;
    for (int y = 0; y < gridSize; ++y)
        for (int x = 0; x < gridSize; ++x) {
            const int i = y * row + x;
            std::snprintf(buf, sizeof buf, "  %d, %d, %d, %d, -1,\n", i, i + 1, i + row + 1,
                          i + row);
            text += buf;
        }
    return text + "]\n";
}

template <class Field>
void readList(benchmark::State &state, std::string text, int expectedCount) {
    for (auto _ : state) {
        FILE *file = fmemopen(&text[0], text.size(), "r");
        QvInput input;
        input.setFilePointer(file);
        Field field;
        if (!field.read(&input, QvName("list")) || field.num != expectedCount)
            state.SkipWithError("list not read");
        benchmark::DoNotOptimize(field.values);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_ReadPoints(benchmark::State &state) {
    readList<QvMFVec3f>(state, pointList(), gridSize * gridSize);
}
void BM_ReadFaceIndices(benchmark::State &state) {
    readList<QvMFLong>(state, indexList(), 5 * gridSize * gridSize);
}

BENCHMARK(BM_ReadPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFaceIndices)->Unit(benchmark::kMillisecond);

#ifdef ZYL_HAVE_COIN
// The same list text read by Coin's field of the same kind.
template <class Field>
void readListWithCoin(benchmark::State &state, const std::string &text, int expectedCount) {
    SoDB::init();
    const std::string file = "#VRML V1.0 ascii\n" + text;
    for (auto _ : state) {
        SoInput input;
        input.setBuffer(file.data(), file.size());
        Field field;
        if (!field.read(&input, SbName("list")) || field.getNum() != expectedCount)
            state.SkipWithError("Coin did not read the list");
        benchmark::DoNotOptimize(field.getValues(0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}

void BM_CoinReadPoints(benchmark::State &state) {
    readListWithCoin<SoMFVec3f>(state, pointList(), gridSize * gridSize);
}
void BM_CoinReadFaceIndices(benchmark::State &state) {
    readListWithCoin<SoMFInt32>(state, indexList(), 5 * gridSize * gridSize);
}

BENCHMARK(BM_CoinReadPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoinReadFaceIndices)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char **argv) {
#ifndef ZYL_HAVE_COIN
    std::printf("Coin is not available: no reference figures\n");
#endif
    if (!ZylRunBenchmarks(argc, argv)) return 1;
    return 0;
}
