// How much work the GLU tessellator would do on an outline that crosses
// itself, estimated before it starts (it cannot be stopped once started).
// Its sweep handles every point and every crossing against the edges
// crossing the sweep line at that place, so the work is taken as (points +
// crossings) x (most edges crossed by one line across the outline, along
// either axis of the plane it is projected on). An outline of n points can
// cross itself of the order of n^2 times (a star whose every edge crosses
// every other): such an outline is refused before the count of its crossings
// itself grows beyond the budget.
#ifndef ZYL_TESSELLATION_BUDGET_H
#define ZYL_TESSELLATION_BUDGET_H

#include <vector>

class ZylTessellationBudget {
public:
    // About a second of the tessellator's time on this kind of machine.
    static constexpr double DefaultWork = 4e8;

    explicit ZylTessellationBudget(double work = DefaultWork) : _work(work) {}

    // Whether tessellating the closed polygon of `count` points (3 floats
    // each) of area vector `normal` stays within the budget.
    bool Allows(const float *points, int count, const double normal[3]);

private:
    struct Edge {
        double low[2], high[2];  // its extent along the two axes
        int from;                // its first point
    };
    static int MostCrossedByOneLine(const std::vector<Edge> &edges, int axis);
    bool CrossingsWithin(double allowed, int axis, int count);

    double _work;
    std::vector<Edge> _edges;
    std::vector<double> _u, _w;  // the projected points
    std::vector<int> _byLow, _active;
};

#endif
