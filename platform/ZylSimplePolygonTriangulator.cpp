#include "ZylSimplePolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace {

using GridPoint = ZylSimplePolygonTriangulator::GridPoint;

// Grid coordinates lie in 0 .. 2^30, so that every product of two
// differences, and the sum of two such products, fits in 63 bits.
constexpr double GridSteps = 1073741824.0;

// Twice the signed area of the triangle abc: above 0 when it turns left.
inline std::int64_t Orient(const GridPoint &a, const GridPoint &b, const GridPoint &c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline std::int64_t Cross(const GridPoint &u, const GridPoint &v) { return u.x * v.y - u.y * v.x; }
inline std::int64_t Dot(const GridPoint &u, const GridPoint &v) { return u.x * v.x + u.y * v.y; }
inline GridPoint Minus(const GridPoint &a, const GridPoint &b) { return {a.x - b.x, a.y - b.y}; }
inline bool Same(const GridPoint &a, const GridPoint &b) { return a.x == b.x && a.y == b.y; }

// Whether c, on the line through a and b, lies on the segment ab.
inline bool WithinBox(const GridPoint &a, const GridPoint &b, const GridPoint &c) {
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

inline bool Opposite(std::int64_t a, std::int64_t b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// Whether direction w1 comes before w2 counter-clockwise from `reference`
// (the reference itself first).
bool AngleBefore(const GridPoint &reference, const GridPoint &w1, const GridPoint &w2) {
    auto half = [&reference](const GridPoint &w) {
        const std::int64_t c = Cross(reference, w);
        return (c > 0 || (c == 0 && Dot(reference, w) > 0)) ? 0 : 1;
    };
    const int h1 = half(w1), h2 = half(w2);
    if (h1 != h2) return h1 < h2;
    return Cross(w1, w2) > 0;
}

// Sums of many areas of up to 2^61 each.
__extension__ typedef __int128 WideArea;

enum class Corner : unsigned char { Start, Split, End, Merge, GoingDown, GoingUp };

}  // namespace

bool ZylSimplePolygonTriangulator::SweepOrder::operator()(int a, int b) const {
    if (a < 0 && b < 0) return false;
    if (b < 0) return outline->SideOf(a, -b - 1) > 0;  // the point lies east of edge a
    if (a < 0) return outline->SideOf(b, -a - 1) < 0;
    return outline->EdgeBefore(a, b);
}

bool ZylSimplePolygonTriangulator::Before(int a, int b) const {
    const GridPoint &p = _grid[static_cast<std::size_t>(a)];
    const GridPoint &q = _grid[static_cast<std::size_t>(b)];
    return p.y > q.y || (p.y == q.y && p.x < q.x);
}

std::int64_t ZylSimplePolygonTriangulator::SideOf(int e, int p) const {
    return Orient(_grid[static_cast<std::size_t>(Top(e))],
                  _grid[static_cast<std::size_t>(Bottom(e))], _grid[static_cast<std::size_t>(p)]);
}

bool ZylSimplePolygonTriangulator::EdgeBefore(int e, int f) const {
    // Edges that do not meet keep their order along the sweep; they are
    // compared where the later of them starts. Ties (which only edges that
    // meet can give, and the sweep reports those) go by edge number.
    if (e == f) return false;
    const int te = Top(e), tf = Top(f);
    std::int64_t side;
    if (te == tf) {
        side = SideOf(e, Bottom(f));
        return side != 0 ? side > 0 : e < f;
    }
    if (Before(te, tf)) {
        side = SideOf(e, tf);
        if (side == 0) side = SideOf(e, Bottom(f));
        return side != 0 ? side > 0 : e < f;
    }
    side = SideOf(f, te);
    if (side == 0) side = SideOf(f, Bottom(e));
    return side != 0 ? side < 0 : e < f;
}

bool ZylSimplePolygonTriangulator::EdgesMeet(int e, int f) const {
    if (e == f) return false;
    const GridPoint &a = _grid[static_cast<std::size_t>(e)];
    const GridPoint &b = _grid[static_cast<std::size_t>(Next(e))];
    const GridPoint &c = _grid[static_cast<std::size_t>(f)];
    const GridPoint &d = _grid[static_cast<std::size_t>(Next(f))];
    if (Next(e) == f || Next(f) == e) {
        // Neighbours along the outline share a point; they meet only when
        // they fold back over each other.
        const bool eFirst = Next(e) == f;
        const GridPoint &shared = eFirst ? b : a;
        const GridPoint &u = eFirst ? a : b;
        const GridPoint &v = eFirst ? d : c;
        return Orient(shared, u, v) == 0 && Dot(Minus(u, shared), Minus(v, shared)) > 0;
    }
    const std::int64_t o1 = Orient(a, b, c), o2 = Orient(a, b, d);
    const std::int64_t o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (Opposite(o1, o2) && Opposite(o3, o4)) return true;
    return (o1 == 0 && WithinBox(a, b, c)) || (o2 == 0 && WithinBox(a, b, d)) ||
           (o3 == 0 && WithinBox(c, d, a)) || (o4 == 0 && WithinBox(c, d, b));
}

bool ZylSimplePolygonTriangulator::Snap(const float *points, int count, const double normal[3]) {
    _grid.clear();
    _corner.clear();
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::fabs(normal[k]) > std::fabs(normal[axis])) axis = k;
    if (!(std::fabs(normal[axis]) > 0) || !std::isfinite(normal[axis])) return false;
    // The projection's area is the normal's component along the axis left
    // out: the outline runs counter-clockwise in (u, w).
    int u = (axis + 1) % 3, w = (axis + 2) % 3;
    if (normal[axis] < 0) std::swap(u, w);
    double low[2] = {HUGE_VAL, HUGE_VAL}, high[2] = {-HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < count; ++i) {
        const float *p = points + 3 * static_cast<std::size_t>(i);
        const double c[2] = {p[u], p[w]};
        for (int k = 0; k < 2; ++k) {
            if (!std::isfinite(c[k])) return false;
            low[k] = std::min(low[k], c[k]);
            high[k] = std::max(high[k], c[k]);
        }
    }
    const double extent = std::max(high[0] - low[0], high[1] - low[1]);
    if (!(extent > 0) || !std::isfinite(extent)) return false;
    const double scale = GridSteps / extent;
    auto step = [scale](double c, double from) {
        return static_cast<std::int64_t>(
            std::min(GridSteps, std::max(0.0, std::round((c - from) * scale))));
    };
    _grid.reserve(static_cast<std::size_t>(count));
    _corner.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float *p = points + 3 * static_cast<std::size_t>(i);
        const GridPoint g = {step(p[u], low[0]), step(p[w], low[1])};
        if (!_grid.empty() && Same(_grid.back(), g)) continue;  // a repeated point
        _grid.push_back(g);
        _corner.push_back(i);
    }
    while (_grid.size() > 1 && Same(_grid.back(), _grid.front())) {
        _grid.pop_back();
        _corner.pop_back();
    }
    return _grid.size() >= 3;
}

bool ZylSimplePolygonTriangulator::IsSimple() {
    const int n = Size();
    _order.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) _order[static_cast<std::size_t>(i)] = i;
    std::sort(_order.begin(), _order.end(), [this](int a, int b) { return Before(a, b); });
    for (std::size_t i = 1; i < _order.size(); ++i)
        if (Same(_grid[static_cast<std::size_t>(_order[i - 1])],
                 _grid[static_cast<std::size_t>(_order[i])]))
            return false;  // the outline passes twice through a point

    // The edges crossing the sweep, west to east: a polygon that meets
    // itself has two edges that meet and are neighbours here at some time
    // before the sweep passes the first place where they meet.
    using Active = std::set<int, SweepOrder>;
    Active active(SweepOrder{this});
    std::vector<Active::iterator> place(static_cast<std::size_t>(n), active.end());
    for (const int v : _order) {
        const int edges[2] = {Previous(v), v};
        for (const int e : edges) {
            if (Bottom(e) != v) continue;
            const auto it = place[static_cast<std::size_t>(e)];
            if (it == active.end()) return false;
            const auto above = std::next(it);
            if (it != active.begin() && above != active.end() && EdgesMeet(*std::prev(it), *above))
                return false;
            active.erase(it);
        }
        for (const int e : edges) {
            if (Top(e) != v) continue;
            const auto inserted = active.insert(e);
            if (!inserted.second) return false;
            const auto it = inserted.first;
            place[static_cast<std::size_t>(e)] = it;
            if (it != active.begin() && EdgesMeet(*std::prev(it), e)) return false;
            if (std::next(it) != active.end() && EdgesMeet(e, *std::next(it))) return false;
        }
    }
    // The first point of the sweep is a corner of the hull, where a simple
    // outline turns the way it runs.
    const int top = _order.front();
    return Orient(_grid[static_cast<std::size_t>(Previous(top))],
                  _grid[static_cast<std::size_t>(top)],
                  _grid[static_cast<std::size_t>(Next(top))]) > 0;
}

bool ZylSimplePolygonTriangulator::AddMonotoneDiagonals() {
    // The sweep keeps the edges with the inside east of them, each with its
    // helper: the last point passed whose diagonal to a later point stays
    // inside. A diagonal is added at each corner where the outline turns
    // back against the sweep (split and merge corners).
    const int n = Size();
    _diagonals.clear();
    std::vector<Corner> kind(static_cast<std::size_t>(n));
    std::vector<int> helper(static_cast<std::size_t>(n), -1);
    using Status = std::set<int, SweepOrder>;
    Status status(SweepOrder{this});
    std::vector<Status::iterator> place(static_cast<std::size_t>(n), status.end());
    auto insert = [&](int e) {
        const auto inserted = status.insert(e);
        place[static_cast<std::size_t>(e)] = inserted.first;
        helper[static_cast<std::size_t>(e)] = e;
        return inserted.second;
    };
    // Ends edge e, with a diagonal from v to its helper when that is a
    // merge corner.
    auto finish = [&](int e, int v) {
        const auto it = place[static_cast<std::size_t>(e)];
        if (it == status.end()) return false;
        const int h = helper[static_cast<std::size_t>(e)];
        if (kind[static_cast<std::size_t>(h)] == Corner::Merge) _diagonals.emplace_back(v, h);
        status.erase(it);
        place[static_cast<std::size_t>(e)] = status.end();
        return true;
    };
    // Makes v the helper of the edge west of it, with a diagonal from v to
    // the helper before when that is a merge corner (or always: split).
    auto helpWest = [&](int v, bool always) {
        const auto it = status.lower_bound(-(v + 1));
        if (it == status.begin()) return false;
        const int e = *std::prev(it);
        int &h = helper[static_cast<std::size_t>(e)];
        if (always || kind[static_cast<std::size_t>(h)] == Corner::Merge)
            _diagonals.emplace_back(v, h);
        h = v;
        return true;
    };
    for (const int v : _order) {
        const int p = Previous(v), q = Next(v);
        const bool previousLater = Before(v, p), nextLater = Before(v, q);
        const std::int64_t turn =
            Orient(_grid[static_cast<std::size_t>(p)], _grid[static_cast<std::size_t>(v)],
                   _grid[static_cast<std::size_t>(q)]);
        Corner &k = kind[static_cast<std::size_t>(v)];
        if (previousLater == nextLater) {
            if (turn == 0) return false;  // folds back: not simple
            k = previousLater ? (turn > 0 ? Corner::Start : Corner::Split)
                              : (turn > 0 ? Corner::End : Corner::Merge);
        } else {
            k = nextLater ? Corner::GoingDown : Corner::GoingUp;
        }
        bool ok = true;
        switch (k) {
        case Corner::Start:
            ok = insert(v);
            break;
        case Corner::End:
            ok = finish(p, v);
            break;
        case Corner::Split:
            ok = helpWest(v, true) && insert(v);
            break;
        case Corner::Merge:
            ok = finish(p, v) && helpWest(v, false);
            break;
        case Corner::GoingDown:
            ok = finish(p, v) && insert(v);
            break;
        case Corner::GoingUp:
            ok = helpWest(v, false);
            break;
        }
        if (!ok) return false;
    }
    return status.empty();
}

std::ptrdiff_t ZylSimplePolygonTriangulator::SlotOf(int from, int to) const {
    const std::size_t begin = _aroundStart[static_cast<std::size_t>(from)];
    const std::size_t end = _aroundStart[static_cast<std::size_t>(from) + 1];
    if (to == Previous(from)) return static_cast<std::ptrdiff_t>(end - 1);
    if (to == Next(from)) return static_cast<std::ptrdiff_t>(begin);
    const GridPoint &origin = _grid[static_cast<std::size_t>(from)];
    const GridPoint reference = Minus(_grid[static_cast<std::size_t>(Next(from))], origin);
    const GridPoint direction = Minus(_grid[static_cast<std::size_t>(to)], origin);
    const auto first = _around.begin() + static_cast<std::ptrdiff_t>(begin) + 1;
    const auto last = _around.begin() + static_cast<std::ptrdiff_t>(end) - 1;
    const auto it = std::lower_bound(first, last, to, [&](int a, int) {
        return AngleBefore(reference, Minus(_grid[static_cast<std::size_t>(a)], origin), direction);
    });
    if (it == last || *it != to) return -1;
    return it - _around.begin();
}

bool ZylSimplePolygonTriangulator::TriangulatePieces(std::vector<int> &triangles) {
    // The outline and the diagonals as a plane graph: each point's
    // neighbours in angle order, then each piece as the cycle that keeps
    // the inside on its left, taking at each point the edge next clockwise
    // from the one it came by.
    const int n = Size();
    std::vector<int> degree(static_cast<std::size_t>(n), 2);
    for (const auto &d : _diagonals) {
        ++degree[static_cast<std::size_t>(d.first)];
        ++degree[static_cast<std::size_t>(d.second)];
    }
    _aroundStart.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int v = 0; v < n; ++v)
        _aroundStart[static_cast<std::size_t>(v) + 1] =
            _aroundStart[static_cast<std::size_t>(v)] +
            static_cast<std::size_t>(degree[static_cast<std::size_t>(v)]);
    _around.assign(_aroundStart.back(), -1);
    std::vector<std::size_t> fill(_aroundStart.begin(), _aroundStart.end() - 1);
    for (int v = 0; v < n; ++v) _around[fill[static_cast<std::size_t>(v)]++] = Next(v);
    for (const auto &d : _diagonals) {
        _around[fill[static_cast<std::size_t>(d.first)]++] = d.second;
        _around[fill[static_cast<std::size_t>(d.second)]++] = d.first;
    }
    for (int v = 0; v < n; ++v) {
        const std::size_t begin = _aroundStart[static_cast<std::size_t>(v)];
        const std::size_t end = _aroundStart[static_cast<std::size_t>(v) + 1];
        _around[end - 1] = Previous(v);
        if (end - begin == 2) continue;
        const GridPoint &origin = _grid[static_cast<std::size_t>(v)];
        const GridPoint reference = Minus(_grid[static_cast<std::size_t>(Next(v))], origin);
        auto direction = [&](int to) { return Minus(_grid[static_cast<std::size_t>(to)], origin); };
        const auto first = _around.begin() + static_cast<std::ptrdiff_t>(begin) + 1;
        const auto last = _around.begin() + static_cast<std::ptrdiff_t>(end);
        std::sort(first, last - 1,
                  [&](int a, int b) { return AngleBefore(reference, direction(a), direction(b)); });
        // Diagonals leave strictly inside the corner, each in its own
        // direction.
        for (auto it = first; it != last; ++it)
            if (!AngleBefore(reference, direction(*std::prev(it)), direction(*it))) return false;
    }

    std::vector<bool> used(_around.size(), false);
    std::vector<int> piece;
    for (int v = 0; v < n; ++v) {
        const std::size_t end = _aroundStart[static_cast<std::size_t>(v) + 1] - 1;
        for (std::size_t start = _aroundStart[static_cast<std::size_t>(v)]; start < end; ++start) {
            if (used[start]) continue;
            piece.clear();
            int from = v;
            std::size_t slot = start;
            while (true) {
                if (used[slot] || piece.size() >= _around.size()) return false;
                used[slot] = true;
                piece.push_back(from);
                const int to = _around[slot];
                const std::ptrdiff_t back = SlotOf(to, from);
                if (back < 0 ||
                    static_cast<std::size_t>(back) == _aroundStart[static_cast<std::size_t>(to)])
                    return false;
                slot = static_cast<std::size_t>(back) - 1;
                from = to;
                if (slot == start) break;
            }
            if (!TriangulateMonotone(piece, triangles)) return false;
        }
    }
    return true;
}

bool ZylSimplePolygonTriangulator::TriangulateMonotone(const std::vector<int> &piece,
                                                       std::vector<int> &triangles) {
    const std::size_t k = piece.size();
    if (k < 3) return false;
    std::size_t top = 0, bottom = 0;
    for (std::size_t i = 1; i < k; ++i) {
        if (Before(piece[i], piece[top])) top = i;
        if (Before(piece[bottom], piece[i])) bottom = i;
    }
    // Merge the chain that runs forward from the top (west) with the one
    // that runs backward (east) into sweep order; a negative entry -(v + 1)
    // marks a point of the east chain.
    _sequence.clear();
    _sequence.push_back(piece[top]);
    std::size_t west = (top + 1) % k, east = (top + k - 1) % k;
    int lastWest = piece[top], lastEast = piece[top];
    while (west != bottom || east != bottom) {
        const bool takeWest =
            east == bottom || (west != bottom && Before(piece[west], piece[east]));
        if (takeWest) {
            if (!Before(lastWest, piece[west])) return false;  // not monotone
            lastWest = piece[west];
            _sequence.push_back(piece[west]);
            west = (west + 1) % k;
        } else {
            if (!Before(lastEast, piece[east])) return false;
            lastEast = piece[east];
            _sequence.push_back(-(piece[east] + 1));
            east = (east + k - 1) % k;
        }
    }
    if (!Before(lastWest, piece[bottom]) || !Before(lastEast, piece[bottom])) return false;
    _sequence.push_back(piece[bottom]);

    auto point = [](int entry) { return entry < 0 ? -entry - 1 : entry; };
    auto onEast = [](int entry) { return entry < 0; };
    auto at = [this](int v) -> const GridPoint & { return _grid[static_cast<std::size_t>(v)]; };
    // Each triangle as the outline would run round it: down the west chain,
    // up the east one.
    auto emit = [&triangles](int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); };
    _stack.assign({_sequence[0], _sequence[1]});
    for (std::size_t j = 2; j + 1 < _sequence.size(); ++j) {
        const int entry = _sequence[j];
        const int u = point(entry);
        if (onEast(entry) != onEast(_stack.back())) {
            // Across to the other chain: a fan from u over the whole stack.
            for (std::size_t s = _stack.size() - 1; s > 0; --s) {
                const int lower = point(_stack[s]), upper = point(_stack[s - 1]);
                if (onEast(entry))
                    emit(u, upper, lower);
                else
                    emit(u, lower, upper);
            }
            const int previous = _sequence[j - 1];
            _stack.assign({previous, entry});
            continue;
        }
        // Down the same chain: cut off the corners that bulge outwards.
        int last = _stack.back();
        _stack.pop_back();
        while (!_stack.empty()) {
            const int s = point(_stack.back()), p = point(last);
            if (onEast(entry)) {
                if (Orient(at(u), at(p), at(s)) <= 0) break;
                emit(u, p, s);
            } else {
                if (Orient(at(s), at(p), at(u)) <= 0) break;
                emit(s, p, u);
            }
            last = _stack.back();
            _stack.pop_back();
        }
        _stack.push_back(last);
        _stack.push_back(entry);
    }
    const int u = point(_sequence.back());
    const bool stackOnEast = onEast(_stack.back());
    for (std::size_t s = _stack.size() - 1; s > 0; --s) {
        const int lower = point(_stack[s]), upper = point(_stack[s - 1]);
        if (stackOnEast)
            emit(u, lower, upper);
        else
            emit(u, upper, lower);
    }
    return true;
}

bool ZylSimplePolygonTriangulator::CoversOutline(const std::vector<int> &triangles) const {
    if (triangles.size() != 3 * (_grid.size() - 2)) return false;
    WideArea outline = 0, covered = 0;
    for (std::size_t i = 0; i < _grid.size(); ++i)
        outline += Cross(_grid[i], _grid[(i + 1) % _grid.size()]);
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const std::int64_t twice = Orient(_grid[static_cast<std::size_t>(triangles[t])],
                                          _grid[static_cast<std::size_t>(triangles[t + 1])],
                                          _grid[static_cast<std::size_t>(triangles[t + 2])]);
        if (twice < 0) return false;
        covered += twice;
    }
    return covered == outline;
}

bool ZylSimplePolygonTriangulator::Triangulate(const float *points, int count,
                                               const double normal[3],
                                               std::vector<int> &triangles) {
    triangles.clear();
    if (!points || count < 3 || !Snap(points, count, normal)) return false;
    if (!IsSimple() || !AddMonotoneDiagonals() || !TriangulatePieces(triangles) ||
        !CoversOutline(triangles)) {
        triangles.clear();
        return false;
    }
    for (int &v : triangles) v = _corner[static_cast<std::size_t>(v)];
    return true;
}
