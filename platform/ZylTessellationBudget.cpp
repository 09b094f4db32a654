#include "ZylTessellationBudget.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double Turn(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool Opposite(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

}  // namespace

int ZylTessellationBudget::MostCrossedByOneLine(const std::vector<Edge> &edges, int axis) {
    // +1 where an edge starts along the axis, -1 past where it ends.
    std::vector<std::pair<double, int>> events;
    events.reserve(2 * edges.size());
    for (const Edge &e : edges) {
        events.emplace_back(e.low[axis], -1);  // starts sort before ends at one place
        events.emplace_back(e.high[axis], 1);
    }
    std::sort(events.begin(), events.end());
    int crossed = 0, most = 0;
    for (const auto &event : events) {
        crossed -= event.second;
        most = std::max(most, crossed);
    }
    return most;
}

bool ZylTessellationBudget::CrossingsWithin(double allowed, int axis, int count) {
    // A sweep along the axis; each edge is tested against those still
    // crossing the sweep line where it starts.
    const std::size_t n = _edges.size();
    _byLow.resize(n);
    for (std::size_t i = 0; i < n; ++i) _byLow[i] = static_cast<int>(i);
    std::sort(_byLow.begin(), _byLow.end(), [this, axis](int a, int b) {
        return _edges[static_cast<std::size_t>(a)].low[axis] <
               _edges[static_cast<std::size_t>(b)].low[axis];
    });
    _active.clear();
    double crossings = 0;
    for (const int index : _byLow) {
        const Edge &e = _edges[static_cast<std::size_t>(index)];
        const int e1 = e.from, e2 = e.from + 1 == count ? 0 : e.from + 1;
        std::size_t kept = 0;
        for (const int other : _active) {
            const Edge &f = _edges[static_cast<std::size_t>(other)];
            if (f.high[axis] < e.low[axis]) continue;  // passed: dropped
            _active[kept++] = other;
            const int f1 = f.from, f2 = f.from + 1 == count ? 0 : f.from + 1;
            if (f1 == e2 || f2 == e1) continue;  // neighbours share a point
            const std::size_t a = static_cast<std::size_t>(e1), b = static_cast<std::size_t>(e2);
            const std::size_t c = static_cast<std::size_t>(f1), d = static_cast<std::size_t>(f2);
            if (Opposite(Turn(_u[a], _w[a], _u[b], _w[b], _u[c], _w[c]),
                         Turn(_u[a], _w[a], _u[b], _w[b], _u[d], _w[d])) &&
                Opposite(Turn(_u[c], _w[c], _u[d], _w[d], _u[a], _w[a]),
                         Turn(_u[c], _w[c], _u[d], _w[d], _u[b], _w[b])) &&
                ++crossings > allowed)
                return false;
        }
        _active.resize(kept);
        _active.push_back(index);
    }
    return true;
}

bool ZylTessellationBudget::Allows(const float *points, int count, const double normal[3]) {
    if (!points || count < 3) return true;
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(normal[k]) > std::fabs(normal[axis])) axis = k;
    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
    const std::size_t n = static_cast<std::size_t>(count);
    _u.resize(n);
    _w.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        _u[i] = points[3 * i + static_cast<std::size_t>(u)];
        _w[i] = points[3 * i + static_cast<std::size_t>(w)];
        // Nothing to sort by: the tessellator is left to refuse it, as it
        // does at once.
        if (!std::isfinite(_u[i]) || !std::isfinite(_w[i])) return true;
    }
    _edges.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 == n ? 0 : i + 1;
        Edge &e = _edges[i];
        e.low[0] = std::min(_u[i], _u[j]);
        e.high[0] = std::max(_u[i], _u[j]);
        e.low[1] = std::min(_w[i], _w[j]);
        e.high[1] = std::max(_w[i], _w[j]);
        e.from = static_cast<int>(i);
    }
    const double size = count;
    if (size * size / 8 > _work) return false;
    // Counted along the axis that fewer edges cross at once, which bounds
    // the count's own work.
    const int alongU = MostCrossedByOneLine(_edges, 0), alongW = MostCrossedByOneLine(_edges, 1);
    return CrossingsWithin(_work / size - size / 8, alongU <= alongW ? 0 : 1, count);
}
