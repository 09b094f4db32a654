#ifndef ZYL_BENCH_BENCHMARK_RUN_H
#define ZYL_BENCH_BENCHMARK_RUN_H

#include <benchmark/benchmark.h>

// The run of a benchmark program whose main has more to say after the
// benchmarks: runs the benchmarks the command line selects; false (nothing
// run) when an argument is not understood.
inline bool ZylRunBenchmarks(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

#endif
