// Triangulation of a simple polygon (one whose outline neither crosses nor
// touches itself) in time that grows like n log n, however concave it is
// (combs, spirals).
//
// The outline is projected on the coordinate plane its normal is closest to
// and snapped to an integer grid of 2^30 steps across its extent, on which
// every geometric test is exact. A first sweep checks that the snapped
// outline is simple (each edge against its neighbours in the sweep only); a
// second sweep adds the diagonals that cut it into pieces monotone along the
// sweep; each piece is triangulated in one pass down its two chains.
// Finally the triangles are checked to turn like the outline and to add up
// to its area exactly.
#ifndef ZYL_SIMPLE_POLYGON_TRIANGULATOR_H
#define ZYL_SIMPLE_POLYGON_TRIANGULATOR_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ZylSimplePolygonTriangulator {
public:
    // Triangulates the closed polygon of `count` points (3 floats each),
    // whose area vector is `normal`. The triangles go to `triangles` as
    // triples of point numbers (0 to count - 1) that turn like the polygon
    // (counter-clockwise around `normal`); a point repeated in a row is
    // used once, so that there are count - 2 triangles less one per repeat.
    // Returns false, with `triangles` empty, when the snapped outline is
    // not simple or the normal gives no plane.
    bool Triangulate(const float *points, int count, const double normal[3],
                     std::vector<int> &triangles);

    struct GridPoint {
        std::int64_t x, y;
    };

private:
    // Orders edges west to east along the sweep; a negative key -(p + 1)
    // stands for outline point p, to find the edges west of it.
    struct SweepOrder {
        const ZylSimplePolygonTriangulator *outline;
        bool operator()(int a, int b) const;
    };

    bool Snap(const float *points, int count, const double normal[3]);
    bool IsSimple();
    bool AddMonotoneDiagonals();
    bool TriangulatePieces(std::vector<int> &triangles);
    bool TriangulateMonotone(const std::vector<int> &piece, std::vector<int> &triangles);
    // The place of the edge from `from` to `to` among the edges round
    // `from`, or -1.
    std::ptrdiff_t SlotOf(int from, int to) const;
    bool CoversOutline(const std::vector<int> &triangles) const;

    // Whether a comes before b in the sweep: higher, or as high and further
    // west.
    bool Before(int a, int b) const;
    int Next(int v) const { return v + 1 == Size() ? 0 : v + 1; }
    int Previous(int v) const { return v == 0 ? Size() - 1 : v - 1; }
    int Size() const { return static_cast<int>(_grid.size()); }
    // The first and last end of edge e (from outline point e to the next) in
    // the sweep.
    int Top(int e) const { return Before(e, Next(e)) ? e : Next(e); }
    int Bottom(int e) const { return Before(e, Next(e)) ? Next(e) : e; }
    // Above 0 when point p lies east of edge e, below 0 when west of it.
    std::int64_t SideOf(int e, int p) const;
    bool EdgeBefore(int e, int f) const;
    bool EdgesMeet(int e, int f) const;

    std::vector<GridPoint> _grid;  // the outline, repeats left out
    std::vector<int> _corner;      // the polygon's point for each outline point
    std::vector<int> _order;       // outline points in sweep order
    std::vector<std::pair<int, int>> _diagonals;
    // Round each outline point, counter-clockwise from the edge to the next
    // point: the points it is joined to (the next, its diagonals' other
    // ends, the previous), from _around[_aroundStart[v]].
    std::vector<int> _around;
    std::vector<std::size_t> _aroundStart;
    std::vector<int> _sequence, _stack;  // one monotone piece, reused
};

#endif
