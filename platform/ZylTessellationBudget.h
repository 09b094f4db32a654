// How much work the GLU tessellator would do on an outline that crosses or
// touches itself, estimated before it starts (it cannot be stopped once
// started). Timed on outlines of n points and k crossings (stars, combs), its
// work grows like n x (n / 8 + k): each point and each crossing costs it time
// in proportion to the outline's size. An outline of n points can cross
// itself of the order of n^2 times (a star whose every edge crosses every
// other); the count of crossings stops as soon as it passes what the budget
// allows.
#ifndef ZYL_TESSELLATION_BUDGET_H
#define ZYL_TESSELLATION_BUDGET_H

#include <vector>

class ZylTessellationBudget {
public:
    // Under a second of the tessellator's time on a current machine.
    static constexpr double DefaultWork = 5e7;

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
