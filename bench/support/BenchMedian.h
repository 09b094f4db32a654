// The median of a benchmark's per-round figures (the mean of the middle two
// for an even count; 0 for none).
#ifndef ZYL_BENCH_MEDIAN_H
#define ZYL_BENCH_MEDIAN_H

#include <algorithm>
#include <cstddef>
#include <vector>

inline double BenchMedian(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

#endif
