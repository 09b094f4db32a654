#include "ZylVertexBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Fewer vertices than this are bounded on the caller's thread.
constexpr std::size_t ParallelVerticesLeast = 1 << 18;

// The box of a range, kept as one pass over the whole array keeps it: a
// coordinate replaces the bound it is strictly beyond, so a NaN never does
// and the first of equal values stays. Each range starts from its own first
// coordinate that is not a NaN, so that a NaN there does not hide the rest
// of the range; `found` is false for an axis with none.
struct RangeBox {
    float low[3], high[3];
    bool found[3] = {false, false, false};
};

RangeBox BoxOf(const float *xyz, std::size_t from, std::size_t to) {
    RangeBox box;
    for (int k = 0; k < 3; ++k) {
        std::size_t i = from;
        while (i < to && std::isnan(xyz[3 * i + k])) ++i;
        if (i == to) continue;
        float low = xyz[3 * i + k], high = low;
        for (++i; i < to; ++i) {
            const float c = xyz[3 * i + k];
            if (c < low) low = c;
            if (c > high) high = c;
        }
        box.low[k] = low;
        box.high[k] = high;
        box.found[k] = true;
    }
    return box;
}

// The largest squared distance from `centre` over a range (0 for none).
double FarthestSquared(const float *xyz, std::size_t from, std::size_t to,
                       const ZylMathPointf &centre) {
    double squared = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        const ZylMathVectorf d = ZylMathPointf(xyz + 3 * i) - centre;
        const double dx = d.x, dy = d.y, dz = d.z;
        const double s = dx * dx + dy * dy + dz * dz;
        if (s > squared) squared = s;
    }
    return squared;
}

}  // namespace

void ZylVertexBounds(const float *xyz, std::size_t count, ZylMathPointf &centre, float &radius,
                     const ZylFacetParallelism *parallel) {
    if (!xyz || count == 0) {
        centre = ZylMathPointf();
        radius = 0.0f;
        return;
    }
    const bool split =
        parallel && parallel->workers > 1 && parallel->run && count >= ParallelVerticesLeast;
    const std::size_t ranges = split ? parallel->workers : 1;
    auto rangeBegin = [&](std::size_t r) { return count * r / ranges; };
    std::vector<RangeBox> boxes(ranges);
    auto box = [&](std::size_t r) { boxes[r] = BoxOf(xyz, rangeBegin(r), rangeBegin(r + 1)); };
    if (split)
        parallel->run(ranges, box);
    else
        box(0);
    // From the first vertex, as one pass starts, then the ranges in order.
    float low[3] = {xyz[0], xyz[1], xyz[2]}, high[3] = {xyz[0], xyz[1], xyz[2]};
    for (const RangeBox &b : boxes)
        for (int k = 0; k < 3; ++k) {
            if (!b.found[k]) continue;
            if (b.low[k] < low[k]) low[k] = b.low[k];
            if (b.high[k] > high[k]) high[k] = b.high[k];
        }
    centre = ZylMathPointf((low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2);
    // The farthest by the squared distance, with one square root at the end:
    // the rounded square root keeps the order, so it is the largest distance.
    std::vector<double> farthest(ranges, 0.0);
    auto far = [&](std::size_t r) {
        farthest[r] = FarthestSquared(xyz, rangeBegin(r), rangeBegin(r + 1), centre);
    };
    if (split)
        parallel->run(ranges, far);
    else
        far(0);
    radius = static_cast<float>(std::sqrt(*std::max_element(farthest.begin(), farthest.end())));
}
