/*
 * Grows a bounding box vertex by vertex, then picks its two longest sides as the S and T axes that
 * the inline S and T read. Including more vertices after Finish can move the low corner but leaves
 * the axes and the scale as they were.
 */
#include "ZylDefaultTextureMapping.h"

#include <algorithm>

void ZylDefaultTextureMapping::Include(const float *positions, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const float *p = positions + 3 * i;
        if (!_any) {
            std::copy(p, p + 3, _low);
            std::copy(p, p + 3, _high);
            _any = true;
        }
        for (int c = 0; c < 3; ++c) {
            _low[c] = std::min(_low[c], p[c]);
            _high[c] = std::max(_high[c], p[c]);
        }
    }
}

void ZylDefaultTextureMapping::Finish() {
    // Axes by decreasing size; the stable sort keeps X, Y, Z order on ties.
    int axes[3] = {0, 1, 2};
    const double size[3] = {double(_high[0]) - _low[0], double(_high[1]) - _low[1],
                            double(_high[2]) - _low[2]};
    std::stable_sort(axes, axes + 3, [&size](int a, int b) { return size[a] > size[b]; });
    _s = axes[0];
    _t = axes[1];
    // A longest side of 4 gives 0.25. With no vertex or a single point the size is 0, and a scale
    // of 0 puts S and T at 0 instead of dividing by zero.
    _scale = size[_s] > 0 ? 1.0 / size[_s] : 0.0;
}
