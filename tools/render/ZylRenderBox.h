// An axis-aligned box that grows by points; empty until the first finite point.
#ifndef ZYL_RENDER_BOX_H
#define ZYL_RENDER_BOX_H

#include <cmath>

class ZylRenderBox {
public:
    void Add(const double p[3]) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return;
        for (int i = 0; i < 3; ++i) {
            if (_empty || p[i] < _min[i]) _min[i] = p[i];
            if (_empty || p[i] > _max[i]) _max[i] = p[i];
        }
        _empty = false;
    }
    bool IsEmpty() const { return _empty; }
    const double *Min() const { return _min; }
    const double *Max() const { return _max; }
    // Corner i: bit 0 picks x, bit 1 y, bit 2 z (0 min, 1 max).
    void Corner(int i, double out[3]) const {
        out[0] = (i & 1) ? _max[0] : _min[0];
        out[1] = (i & 2) ? _max[1] : _min[1];
        out[2] = (i & 4) ? _max[2] : _min[2];
    }

private:
    bool _empty = true;
    double _min[3] = {0, 0, 0}, _max[3] = {0, 0, 0};
};

#endif
