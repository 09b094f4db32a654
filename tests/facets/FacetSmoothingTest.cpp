// The smoother's shortcut for points whose faces are all apart (no two
// within the crease angle, which at crease angle 0 is nearly every point)
// gives the same normals, bit for bit, as the per-corner sums it skips.

#include "ZylFacetSmoothing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Triangles whose corners lie in one of a few planes (so that many faces
// are equal or nearly so, as in a flat or gently curved mesh), some of them
// degenerate (their corners on a line) and some repeated.
ZylFacetPolygons RandomTriangles(std::mt19937 &random, int count) {
    ZylFacetPolygons polygons;
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<float> points;
    for (int p = 0; p < count; ++p) {
        const int k = kind(random);
        for (int c = 0; c < 3; ++c) {
            const float x = coordinate(random), y = coordinate(random);
            if (k == 0)  // on a line
                points.insert(points.end(), {x, 2 * x, 3 * x});
            else if (k < 4)  // in z = 0
                points.insert(points.end(), {x, y, 0.0f});
            else if (k < 7)  // in a tilted plane
                points.insert(points.end(), {x, y, 0.3f * x - 0.7f * y});
            else
                points.insert(points.end(), {x, y, coordinate(random)});
        }
        for (int c = 0; c < 3; ++c) polygons.cornerPoint.push_back(3 * p + c);
        polygons.EndPolygon();
    }
    polygons.points.Append(points.data(), points.size());
    polygons.inputPointCount = 3 * count;
    polygons.normals = {0, 0, 1, 0.6f, 0.8f, 0};
    polygons.normalCount = 2;
    return polygons;
}

}  // namespace

TEST(FacetSmoothing, FacesApartGiveTheNormalsOfTheSums) {
    std::mt19937 random(7);
    const ZylFacetPolygons polygons = RandomTriangles(random, 6000);
    const int polygonCount = static_cast<int>(polygons.PolygonCount());
    int shortcuts = 0;
    for (float crease : {0.0f, 0.01f, 0.5f, 2.0f}) {
        SCOPED_TRACE("crease " + std::to_string(crease));
        const ZylFacetCrease angle(crease);
        ZylFacetSmoother byPairs(polygons, angle), bySums(polygons, angle, false);
        ZylFacetCornerNormals one, other;
        std::uniform_int_distribution<int> size(1, 70), polygon(0, polygonCount - 1), near(0, 3);
        std::uniform_int_distribution<int> kind(0, 19);
        std::vector<int> slots;
        for (int point = 0; point < 3000; ++point) {
            slots.clear();
            const int n = size(random);
            const int base = polygon(random);
            for (int s = 0; s < n; ++s) {
                const int k = kind(random);
                if (k == 0)
                    slots.push_back(-(k % 2 + 2));  // a given normal
                else if (k < 4 && !slots.empty())
                    slots.push_back(slots.back() < 0 ? base : slots.back());  // the same face again
                else  // faces met lately, as at a mesh's point
                    slots.push_back((base + near(random) * (k < 12 ? 1 : 4096)) % polygonCount);
            }
            byPairs.Smooth(slots.data(), n, one);
            bySums.Smooth(slots.data(), n, other);
            ASSERT_EQ(one.requestCount, other.requestCount) << point;
            ASSERT_EQ(0,
                      std::memcmp(one.requested.data(), other.requested.data(),
                                  3 * sizeof(float) * static_cast<std::size_t>(one.requestCount)))
                << point;
            ASSERT_EQ(0, std::memcmp(one.slotRequest.data(), other.slotRequest.data(),
                                     sizeof(int) * static_cast<std::size_t>(n)))
                << point;
            // How often the shortcut could apply: one request a slot.
            if (one.requestCount == n) ++shortcuts;
        }
    }
    EXPECT_GT(shortcuts, 1000);
}
