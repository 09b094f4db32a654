// Throughput of the tokenizer alone: 10 million reals and 10 million
// integers in VRML list syntax ("[ v, v, ... ]"), read from memory.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "QvInput.h"

#ifdef ZYL_HAVE_COIN
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#endif

namespace {

// Two texts are built once in memory, each opening with the VRML header, and every timed pass
// parses one whole text with a fresh reader. A single template loop does the parsing for both
// readers, so their figures differ by the reader and not by the driver. A pass counts only if
// exactly this many values come back.
constexpr int valueCount = 10000000;
const char header[] = "#VRML V1.0 ascii\n";

// Coordinates as an exporter writes them (%g), a few per line.
const std::string &realList() {
    // Built on the first call and kept, so repeated calls by the benchmark library reuse the text;
    // the fixed seed makes it repeatable.
    static const std::string text = [] {
        std::mt19937 random(12345);
        std::uniform_real_distribution<double> coordinate(-2000.0, 2000.0);
        std::string s = header;
        s += "[\n";
        char number[32];
        for (int i = 0; i < valueCount; i++) {
            std::snprintf(number, sizeof number, "%g", coordinate(random));
            s += number;
            s += (i % 3 == 2) ? ",\n" : ", ";
        }
        s += "]\n";
        return s;
    }();
    return text;
}

// Face indices with -1 ends, as in an indexed face set.
const std::string &integerList() {
    static const std::string text = [] {
        std::mt19937 random(54321);
        std::uniform_int_distribution<int> index(0, 500000);
        std::string s = header;
        s += "[\n";
        for (int i = 0; i < valueCount; i++) {
            // Three indices, then -1: i = 0, 1, 2 give a triangle and i = 3 ends it, so a quarter
            // of the values are end marks.
            s += (i % 4 == 3) ? "-1" : std::to_string(index(random));
            s += (i % 4 == 3) ? ",\n" : ", ";
        }
        s += "]\n";
        return s;
    }();
    return text;
}

// Reads the bracketed list the way the multiple-value fields do: a value,
// then "," or "]". The same loop drives our reader and Coin's.
template <class Value, class Input>
long long readList(Input &in) {
    char c;
    // Any failure gives -1, which can't equal valueCount, so the callers need one comparison.
    if (!in.read(c) || c != '[') return -1;
    long long count = 0;
    Value value;
    for (;;) {
        if (!in.read(value)) return -1;
        // Keeps the compiler from dropping the parsed value as unused.
        benchmark::DoNotOptimize(value);
        count++;
        if (!in.read(c)) return -1;
        if (c == ']') return count;
        if (c != ',') return -1;
        // A comma may be the last thing before the bracket, as in "5, ]", and both generated lists
        // end so. Otherwise c is the first character of the next value, such as the minus of -1,
        // and must go back before that value is read.
        if (!in.read(c)) return -1;
        if (c == ']') return count;
        in.putBack(c);
    }
}

template <class Value>
void benchQvInput(benchmark::State &state, const std::string &text) {
    for (auto _ : state) {
        FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
        auto in = std::make_unique<QvInput>();
        in->setFilePointer(file);
        const long long count = in->checkHeader() ? readList<Value>(*in) : -1;
        // The reader goes before the stream it reads from is closed.
        in.reset();
        std::fclose(file);
        if (count != valueCount) {
            state.SkipWithError("the list was not read completely");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * valueCount);
}

void QvInputReals(benchmark::State &state) { benchQvInput<float>(state, realList()); }
void QvInputIntegers(benchmark::State &state) { benchQvInput<long>(state, integerList()); }
BENCHMARK(QvInputReals)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(QvInputIntegers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef ZYL_HAVE_COIN
template <class Value>
void benchCoin(benchmark::State &state, const std::string &text) {
    // Coin must be initialised before its classes are used; outside the loop, this isn't timed.
    SoDB::init();
    for (auto _ : state) {
        SoInput in;
        in.setBuffer(text.data(), text.size());
        const long long count = readList<Value>(in);
        if (count != valueCount) {
            state.SkipWithError("Coin did not read the list completely");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * valueCount);
}

void CoinReals(benchmark::State &state) { benchCoin<float>(state, realList()); }
void CoinIntegers(benchmark::State &state) { benchCoin<int32_t>(state, integerList()); }
BENCHMARK(CoinReals)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CoinIntegers)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

}  // namespace

// Stands outside the unnamed namespace because it defines the program's main.
BENCHMARK_MAIN();
