// VRML 1.0's default texture mapping over a shape's box.

#include <gtest/gtest.h>

#include <vector>

#include "ZylDefaultTextureMapping.h"

namespace {

TEST(DefaultTextureMapping, SRunsAlongTheLongestSideAndTAlongTheNextAtTheSameScale) {
    struct Case {
        const char *name;
        std::vector<float> points;  // the box's two corners, then the probe
        double s, t;                // the probe's coordinates
    };
    const Case cases[] = {
        // 4 along X, 2 along Y, 1 along Z: S = X, T = Y, both over 4.
        {"x longest", {1, 1, 1, 5, 3, 2, 3, 2, 1.5f}, 0.5, 0.25},
        // Z longest, then X.
        {"z longest", {0, 0, 0, 2, 1, 4, 1, 0.5f, 2}, 0.5, 0.25},
        // A cube: ties go to X, then Y.
        {"cube", {0, 0, 0, 2, 2, 2, 1, 0.5f, 2}, 0.5, 0.25},
        // A flat square in YZ: Y before Z.
        {"square in yz", {0, 0, 0, 0, 2, 2, 0, 2, 1}, 1.0, 0.5},
        // No extent: every coordinate is 0.
        {"point", {3, 3, 3, 3, 3, 3, 3, 3, 3}, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        ZylDefaultTextureMapping mapping;
        mapping.Include(c.points.data(), 2);
        mapping.Include(c.points.data() + 6, 1);
        mapping.Finish();
        EXPECT_DOUBLE_EQ(c.s, mapping.S(c.points.data() + 6)) << c.name;
        EXPECT_DOUBLE_EQ(c.t, mapping.T(c.points.data() + 6)) << c.name;
        EXPECT_DOUBLE_EQ(0.0, mapping.S(c.points.data())) << c.name;
        EXPECT_DOUBLE_EQ(0.0, mapping.T(c.points.data())) << c.name;
    }
}

}  // namespace
