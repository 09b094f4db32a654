#include "FacetTriangles.h"
#include "ZylFacetList.h"
#include "ZylVertexBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ReleaseRep {
    void operator()(ZylSurfacicRep *rep) const { rep->Release(); }
};
using RepHolder = std::unique_ptr<ZylSurfacicRep, ReleaseRep>;

constexpr ZylRGBA Grey = {128, 128, 128, 255};

Zyl4x4Matrix Scale(float x, float y, float z) {
    return Zyl4x4Matrix(ZylMathVectorf(x, 0, 0), ZylMathVectorf(0, y, 0), ZylMathVectorf(0, 0, z),
                        ZylMathVectorf(0, 0, 0));
}

// Points of a planar outline in z = 0, and the polygon through all of them.
std::vector<float> Outline(const std::vector<std::pair<float, float>> &xy) {
    std::vector<float> points;
    for (const auto &p : xy) points.insert(points.end(), {p.first, p.second, 0.0f});
    return points;
}

std::vector<int> Range(int n) {
    std::vector<int> r(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r[static_cast<std::size_t>(i)] = i;
    return r;
}

double Shoelace(const std::vector<std::pair<float, float>> &xy) {
    double twice = 0;
    for (std::size_t i = 0; i < xy.size(); ++i) {
        const auto &a = xy[i], &b = xy[(i + 1) % xy.size()];
        twice += double(a.first) * b.second - double(b.first) * a.second;
    }
    return twice / 2;
}

RepHolder OnePolygon(const std::vector<float> &points, const std::vector<int> &polygon,
                     int order = 1, const Zyl4x4Matrix &placement = Zyl4x4Matrix(),
                     int *made = nullptr) {
    ZylFacetList list(order, 0.5f, placement);
    list.SetPointList(static_cast<int>(points.size() / 3), points.data());
    const int count =
        list.AddPolygon(Grey, static_cast<int>(polygon.size()), polygon.data(), nullptr);
    if (made) *made = count;
    return RepHolder(list.End(2));
}

double Dot3(const std::array<double, 3> &a, const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double Angle(const std::array<float, 3> &a, const double b[3]) {
    const double la = std::sqrt(double(a[0]) * a[0] + double(a[1]) * a[1] + double(a[2]) * a[2]);
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    const double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb);
    return std::acos(std::max(-1.0, std::min(1.0, c)));
}

void ExpectUnitNormals(const std::vector<FacetTriangle> &triangles) {
    for (const auto &t : triangles)
        for (const auto &n : t.n) {
            const double length = std::sqrt(double(n[0]) * n[0] + n[1] * n[1] + n[2] * n[2]);
            EXPECT_NEAR(1.0, length, 1e-5);
        }
}

// Planar outlines, convex ones as fans and the others through the
// tessellator: every triangle keeps the outline's turn, and together they
// cover exactly its area.
TEST(FacetListTriangulation, PlanarOutlinesCoverTheirArea) {
    struct Case {
        std::string name;
        std::vector<std::pair<float, float>> outline;
    };
    std::vector<std::pair<float, float>> star;
    for (int k = 0; k < 10; ++k) {
        const double angle = k * 3.14159265358979 / 5, radius = k % 2 ? 0.4 : 1.0;
        star.push_back({float(radius * std::cos(angle)), float(radius * std::sin(angle))});
    }
    const std::vector<Case> cases = {
        {"triangle", {{0, 0}, {2, 0}, {0, 1}}},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"square with a point on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"arrow quad", {{0, 0}, {2, 1}, {0, 2}, {1, 1}}},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}}},
        {"star", star},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.outline.size());
        int made = 0;
        const RepHolder rep = OnePolygon(Outline(c.outline), Range(n), 1, Zyl4x4Matrix(), &made);
        ASSERT_TRUE(rep);
        const auto triangles = RepTriangles(rep.get());
        EXPECT_EQ(n - 2, made);
        EXPECT_EQ(static_cast<std::size_t>(n - 2), triangles.size());
        double signedArea = 0, area = 0;
        for (const auto &t : triangles) {
            signedArea += t.AreaVector()[2];
            area += t.Area();
            EXPECT_GE(t.AreaVector()[2], -1e-9);
        }
        EXPECT_NEAR(Shoelace(c.outline), signedArea, 1e-5);
        EXPECT_NEAR(Shoelace(c.outline), area, 1e-5);
    }
}

// A non-planar outline is triangulated in its projection on the best-fit
// plane: no triangle turns against the polygon's normal and the projected
// areas add up to the polygon's.
TEST(FacetListTriangulation, NonPlanarOutlinesFollowTheirBestFitPlane) {
    const std::vector<std::vector<float>> outlines = {
        // a convex quad with one corner raised
        {0, 0, 0, 1, 0, 0, 1, 1, 0.3f, 0, 1, 0},
        // an L whose corners go up and down, seen along a tilted plane
        {0, 0, 0, 2, 0, 0.2f, 2, 1, 1.1f, 1, 1, 0.9f, 1, 2, 2.2f, 0, 2, 1.8f},
    };
    for (const auto &points : outlines) {
        const int n = static_cast<int>(points.size() / 3);
        double newell[3] = {0, 0, 0};
        for (int k = 0; k < n; ++k) {
            const float *a = &points[3 * k], *b = &points[3 * ((k + 1) % n)];
            newell[0] += (double(a[1]) - b[1]) * (double(a[2]) + b[2]);
            newell[1] += (double(a[2]) - b[2]) * (double(a[0]) + b[0]);
            newell[2] += (double(a[0]) - b[0]) * (double(a[1]) + b[1]);
        }
        const double length =
            std::sqrt(newell[0] * newell[0] + newell[1] * newell[1] + newell[2] * newell[2]);
        const double unit[3] = {newell[0] / length, newell[1] / length, newell[2] / length};
        const RepHolder rep = OnePolygon(points, Range(n));
        ASSERT_TRUE(rep);
        const auto triangles = RepTriangles(rep.get());
        EXPECT_EQ(static_cast<std::size_t>(n - 2), triangles.size());
        double projected = 0;
        for (const auto &t : triangles) {
            EXPECT_GE(Dot3(t.AreaVector(), unit), -1e-9);
            projected += Dot3(t.AreaVector(), unit);
        }
        EXPECT_NEAR(length / 2, projected, 1e-5);
    }
}

// A self-crossing outline: the tessellator adds the crossing point (1.2,
// 1.2) and fills both lobes (odd winding), turned the way the larger one
// turns (clockwise here).
TEST(FacetListTriangulation, CrossingOutlineGetsItsCrossingPoint) {
    const RepHolder rep = OnePolygon(Outline({{0, 0}, {3, 3}, {3, 0}, {0, 2}}), Range(4));
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(2u, triangles.size());
    double area = 0;
    bool crossing = false;
    for (const auto &t : triangles) {
        EXPECT_LT(t.AreaVector()[2], 0.0);
        area += t.Area();
        for (const auto &p : t.p)
            crossing |= std::fabs(p[0] - 1.2f) < 1e-5f && std::fabs(p[1] - 1.2f) < 1e-5f;
    }
    EXPECT_NEAR(1.2 + 2.7, area, 1e-5);
    EXPECT_TRUE(crossing);
    ExpectUnitNormals(triangles);
}

// How many of the triangles contain the point (x, y) in their projection on
// z = 0.
int Coverage(const std::vector<FacetTriangle> &triangles, double x, double y) {
    int count = 0;
    for (const auto &t : triangles) {
        int sides = 0;
        for (int k = 0; k < 3; ++k) {
            const auto &a = t.p[static_cast<std::size_t>(k)];
            const auto &b = t.p[static_cast<std::size_t>((k + 1) % 3)];
            const double turn =
                (double(b[0]) - a[0]) * (y - a[1]) - (double(b[1]) - a[1]) * (x - a[0]);
            sides += turn > 0 ? 1 : -1;
        }
        count += sides == 3 || sides == -3;
    }
    return count;
}

// The winding number of a closed outline around (x, y).
int Winding(const std::vector<std::pair<float, float>> &outline, double x, double y) {
    int winding = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto &a = outline[i], &b = outline[(i + 1) % outline.size()];
        const double turn = (double(b.first) - a.first) * (y - a.second) -
                            (double(b.second) - a.second) * (x - a.first);
        if (a.second <= y && b.second > y && turn > 0) ++winding;
        if (a.second > y && b.second <= y && turn < 0) --winding;
    }
    return winding;
}

// Star polygons {n/k}: n points on a circle, each joined to the k-th next,
// so that the outline turns left at every corner and winds round k times. A
// fan from the first corner would cover the middle k - 1 times over; the
// tessellator fills what the outline winds round an odd number of times,
// each part once.
TEST(FacetListTriangulation, StarsThatWindRoundSeveralTimesAreTessellated) {
    const struct { int points, step; } stars[] = {{5, 2}, {7, 2}, {7, 3}};
    for (const auto &star : stars) {
        SCOPED_TRACE(std::to_string(star.points) + "/" + std::to_string(star.step));
        std::vector<std::pair<float, float>> outline;
        for (int k = 0; k < star.points; ++k) {
            const double angle =
                1.5707963267949 + 2 * 3.14159265358979 * star.step * k / star.points;
            outline.push_back({float(std::cos(angle)), float(std::sin(angle))});
        }
        int made = 0;
        const RepHolder rep =
            OnePolygon(Outline(outline), Range(star.points), 1, Zyl4x4Matrix(), &made);
        ASSERT_TRUE(rep);
        const auto triangles = RepTriangles(rep.get());
        EXPECT_GT(made, star.points - 2);  // more than a fan's
        EXPECT_EQ(static_cast<std::size_t>(made), triangles.size());
        int filled = 0;
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) {
                const double x = -1.05 + 0.0531 * i + 0.00123, y = -1.05 + 0.0537 * j + 0.00071;
                const int expected = Winding(outline, x, y) % 2 != 0 ? 1 : 0;
                filled += expected;
                EXPECT_EQ(expected, Coverage(triangles, x, y)) << "at " << x << " " << y;
            }
        EXPECT_GT(filled, 0);
        ExpectUnitNormals(triangles);
    }
}

TEST(FacetListPolygons, UnusablePolygonsAreSkippedAndTheRestKept) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
    list.SetPointList(4, points.data());
    const int triangle[] = {0, 1, 2}, two[] = {0, 1}, negative[] = {0, -1, 2}, beyond[] = {0, 1, 4},
              square[] = {0, 1, 2, 3};
    EXPECT_EQ(1, list.AddPolygon(Grey, 3, triangle, nullptr));
    EXPECT_EQ(0, list.AddPolygon(Grey, 2, two, nullptr));
    EXPECT_EQ(0, list.AddPolygon(Grey, 0, nullptr, nullptr));
    EXPECT_EQ(0, list.AddPolygon(Grey, 3, negative, nullptr));
    EXPECT_EQ(0, list.AddPolygon(Grey, 3, beyond, nullptr));
    EXPECT_EQ(2, list.AddPolygon(Grey, 4, square, nullptr));
    const RepHolder rep(list.End(2));
    ASSERT_TRUE(rep);
    EXPECT_EQ(3u, RepTriangles(rep.get()).size());
}

TEST(FacetListPolygons, EmptyListsGiveNoRep) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const int triangle[] = {0, 1, 2}, bad[] = {0, 1, 3};
    {
        ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
        EXPECT_EQ(nullptr, list.End(2));  // nothing at all
    }
    {
        ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
        list.SetPointList(3, points.data());
        list.AddPolygon(Grey, 3, bad, nullptr);
        EXPECT_EQ(nullptr, list.End(2));  // only a skipped polygon
    }
    {
        ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
        list.SetPointList(3, points.data());
        list.AddPolygon(Grey, 3, triangle, nullptr);
        list.SetPointList(3, points.data());  // starts the polygons over
        EXPECT_EQ(nullptr, list.End(2));
    }
    {
        ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
        list.SetPointList(3, points.data());
        list.AddPolygon(Grey, 3, triangle, nullptr);
        const RepHolder rep(list.End(2));
        EXPECT_TRUE(rep);
        EXPECT_EQ(nullptr, list.End(2));  // ending empties the list
    }
}

// The winding a reader sees: counter-clockwise around the front normal. The
// outlines wind counter-clockwise around +z in the file.
TEST(FacetListWinding, VertexOrderAndMirroringKeepTheFrontInFront) {
    struct Case {
        int order;
        bool mirrored;
        int frontZ;  // the side the triangles and their normals face
    };
    const Case cases[] = {{1, false, 1}, {0, false, 1}, {2, false, -1},
                          {1, true, 1},  {0, true, 1},  {2, true, -1}};
    const std::vector<std::vector<std::pair<float, float>>> outlines = {
        {{1, 0}, {2, 0}, {2, 1}, {1, 1}},                  // fan
        {{1, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 3}, {1, 3}},  // tessellated
    };
    for (const Case &c : cases)
        for (const auto &outline : outlines) {
            SCOPED_TRACE("order " + std::to_string(c.order) + (c.mirrored ? " mirrored" : "") +
                         ", " + std::to_string(outline.size()) + " points");
            const Zyl4x4Matrix placement = c.mirrored ? Scale(-1, 1, 1) : Zyl4x4Matrix();
            const int n = static_cast<int>(outline.size());
            const RepHolder rep = OnePolygon(Outline(outline), Range(n), c.order, placement);
            ASSERT_TRUE(rep);
            const auto triangles = RepTriangles(rep.get());
            ASSERT_EQ(static_cast<std::size_t>(n - 2), triangles.size());
            double area = 0;
            for (const auto &t : triangles) {
                EXPECT_GT(t.AreaVector()[2] * c.frontZ, 0.0);
                area += t.AreaVector()[2];
                for (const auto &normal : t.n) EXPECT_FLOAT_EQ(float(c.frontZ), normal[2]);
                if (c.mirrored) {
                    EXPECT_LT(t.p[0][0], 0.0f);  // the points were placed
                }
            }
            EXPECT_NEAR(std::fabs(Shoelace(outline)), std::fabs(area), 1e-5);
        }
}

// Three faces of a unit cube meet at the origin; their outward normals are
// -x, -y and -z, 90 degrees apart.
class FacetListCubeCorner : public ::testing::Test {
protected:
    RepHolder Build(float crease) {
        const std::vector<float> points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                           1, 1, 1, 0, 0, 1, 1, 1, 0, 1};
        const int bottom[] = {0, 2, 4, 1}, front[] = {0, 1, 6, 3}, left[] = {0, 3, 5, 2};
        ZylFacetList list(1, crease, Zyl4x4Matrix());
        list.SetPointList(7, points.data());
        for (const int *face : {bottom, front, left}) list.AddPolygon(Grey, 4, face, nullptr);
        return RepHolder(list.End(2));
    }
};

TEST_F(FacetListCubeCorner, BelowTheCreaseEachFaceKeepsItsNormal) {
    const RepHolder rep = Build(0.5f);
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(6u, triangles.size());
    for (const auto &t : triangles) {
        const auto a = t.AreaVector();
        const double length = std::sqrt(Dot3(a, a.data()));
        const double face[3] = {a[0] / length, a[1] / length, a[2] / length};
        for (const auto &normal : t.n) EXPECT_LT(Angle(normal, face), 1e-5);
    }
    EXPECT_EQ(12, rep->GetVertexBuffer()->GetVertexCount());  // no corner shared
}

TEST_F(FacetListCubeCorner, AboveTheCreaseTheCornerIsSmoothed) {
    const RepHolder rep = Build(2.0f);
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(6u, triangles.size());
    const double diagonal[3] = {-1, -1, -1};
    const double edgeX[3] = {0, -1, -1};  // the edge along x between bottom and front
    for (const auto &t : triangles)
        for (int k = 0; k < 3; ++k) {
            const auto &p = t.p[k];
            if (p[0] == 0 && p[1] == 0 && p[2] == 0) {
                EXPECT_LT(Angle(t.n[k], diagonal), 1e-5);
            }
            if (p[0] == 1 && p[1] == 0 && p[2] == 0) {
                EXPECT_LT(Angle(t.n[k], edgeX), 1e-5);
            }
        }
    EXPECT_EQ(7, rep->GetVertexBuffer()->GetVertexCount());  // one vertex per point
    ExpectUnitNormals(triangles);
}

TEST(FacetListNormals, FlatGridSharesOneVertexPerPoint) {
    std::vector<float> points;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) points.insert(points.end(), {float(x), float(y), 0.0f});
    ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
    list.SetPointList(9, points.data());
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const int q[] = {3 * y + x, 3 * y + x + 1, 3 * y + x + 4, 3 * y + x + 3};
            list.AddPolygon(Grey, 4, q, nullptr);
        }
    const RepHolder rep(list.End(2));
    ASSERT_TRUE(rep);
    EXPECT_EQ(9, rep->GetVertexBuffer()->GetVertexCount());
    for (const auto &t : RepTriangles(rep.get()))
        for (const auto &n : t.n) EXPECT_EQ((std::array<float, 3>{0, 0, 1}), n);
}

// A zigzag folded at right angles, its points between unused ones: the
// vertices are made in place over the point list, so the fold points' second
// vertices and the points moved down past the unused ones must all keep
// their own position, and every corner its own face's normal.
TEST(FacetListNormals, FoldsBetweenUnusedPointsKeepPositionsAndNormals) {
    constexpr int Columns = 7, Rows = 3;
    std::vector<float> points;
    auto pointAt = [](int x, int y) { return 2 * (y * Columns + x) + 1; };
    for (int y = 0; y < Rows; ++y)
        for (int x = 0; x < Columns; ++x)
            points.insert(points.end(), {50.0f, 50.0f, 50.0f, float(x), float(y), float(x % 2)});
    ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
    list.SetPointList(static_cast<int>(points.size() / 3), points.data());
    for (int y = 0; y + 1 < Rows; ++y)
        for (int x = 0; x + 1 < Columns; ++x) {
            const int q[] = {pointAt(x, y), pointAt(x + 1, y), pointAt(x + 1, y + 1),
                             pointAt(x, y + 1)};
            ASSERT_EQ(2, list.AddPolygon(Grey, 4, q, nullptr));
        }
    const RepHolder rep(list.End(2));
    ASSERT_TRUE(rep);
    // Two vertices at each inner fold point, one at each end of the strip.
    EXPECT_EQ(Rows * (2 * Columns - 2), rep->GetVertexBuffer()->GetVertexCount());
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(static_cast<std::size_t>(2 * (Rows - 1) * (Columns - 1)), triangles.size());
    for (const auto &t : triangles) {
        const auto area = t.AreaVector();
        const double length = t.Area();
        for (int k = 0; k < 3; ++k) {
            const auto &p = t.p[static_cast<std::size_t>(k)];
            EXPECT_LT(p[0], float(Columns));  // a grid point, not an unused one
            EXPECT_EQ(float(int(p[0]) % 2), p[2]);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(area[static_cast<std::size_t>(c)] / length,
                            t.n[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], 1e-6);
        }
    }
}

// Degenerate faces have no direction of their own; they take their
// neighbours' and never spoil them.
TEST(FacetListNormals, DegenerateFacesGiveFiniteNormals) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 2, 0, 0, 5, 5, 5};
    const int good[] = {0, 1, 2}, line[] = {0, 1, 3}, point[] = {4, 4, 4};
    ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
    list.SetPointList(5, points.data());
    list.AddPolygon(Grey, 3, good, nullptr);
    list.AddPolygon(Grey, 3, line, nullptr);
    list.AddPolygon(Grey, 3, point, nullptr);
    const RepHolder rep(list.End(2));
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(3u, triangles.size());
    ExpectUnitNormals(triangles);
    for (const auto &n : triangles[0].n) EXPECT_EQ((std::array<float, 3>{0, 0, 1}), n);
    for (const auto &n : triangles[1].n) EXPECT_EQ((std::array<float, 3>{0, 0, 1}), n);
}

// Many faces at one point (the apex of a cone of 100 triangles): whichever
// way the smoothing goes, no vertex normal strays from its face by the crease
// angle or more, and a flat fan gets the plane's normal.
TEST(FacetListNormals, ApexOfManyFacesStaysWithinTheCrease) {
    for (const float height : {0.0f, 0.3f, 3.0f})
        for (const float crease : {0.0f, 0.5f, 3.1f}) {
            SCOPED_TRACE("height " + std::to_string(height) + " crease " + std::to_string(crease));
            const int sides = 100;
            std::vector<float> points = {0, 0, height};
            for (int k = 0; k < sides; ++k) {
                const double a = 2 * 3.14159265358979 * k / sides;
                points.insert(points.end(), {float(std::cos(a)), float(std::sin(a)), 0.0f});
            }
            ZylFacetList list(1, crease, Zyl4x4Matrix());
            list.SetPointList(sides + 1, points.data());
            for (int k = 0; k < sides; ++k) {
                const int t[] = {0, 1 + k, 1 + (k + 1) % sides};
                list.AddPolygon(Grey, 3, t, nullptr);
            }
            const RepHolder rep(list.End(2));
            ASSERT_TRUE(rep);
            const auto triangles = RepTriangles(rep.get());
            ASSERT_EQ(static_cast<std::size_t>(sides), triangles.size());
            ExpectUnitNormals(triangles);
            for (const auto &t : triangles) {
                const auto a = t.AreaVector();
                const double face[3] = {a[0], a[1], a[2]};
                for (const auto &n : t.n) EXPECT_LT(Angle(n, face), std::max(crease, 1e-5f));
                if (height == 0.0f) {
                    EXPECT_EQ((std::array<float, 3>{0, 0, 1}), t.n[0]);
                }
            }
        }
}

// Three faces through the x axis at 0, 40 and 80 degrees, smoothed within 50
// degrees: the neighbours of the middle face are both of the others, those of
// the outer faces only the middle one, so the corners on the axis take three
// different normals (one vertex each), not one mean.
TEST(FacetListNormals, EachCornerIsSmoothedWithItsOwnNeighbours) {
    const double degree = 3.14159265358979 / 180;
    std::vector<float> points = {0, 0, 0, 1, 0, 0};
    std::vector<std::array<double, 3>> faceNormals;
    ZylFacetList list(1, float(50 * degree), Zyl4x4Matrix());
    for (int k = 0; k < 3; ++k) {
        const double angle = 40 * k * degree;
        points.insert(points.end(), {0.5f, float(std::cos(angle)), float(std::sin(angle))});
        faceNormals.push_back({0, -std::sin(angle), std::cos(angle)});
    }
    list.SetPointList(5, points.data());
    for (int k = 0; k < 3; ++k) {
        const int page[] = {0, 1, 2 + k};
        list.AddPolygon(Grey, 3, page, nullptr);
    }
    const RepHolder rep(list.End(2));
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(3u, triangles.size());
    auto sum = [&faceNormals](int from, int to) {
        std::array<double, 3> total = {0, 0, 0};
        for (int k = from; k <= to; ++k)
            for (int c = 0; c < 3; ++c)
                total[static_cast<std::size_t>(c)] +=
                    faceNormals[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
        return total;
    };
    const std::array<double, 3> expected[] = {sum(0, 1), sum(0, 2), sum(1, 2)};
    for (std::size_t t = 0; t < 3; ++t)
        for (int k = 0; k < 2; ++k) {  // the corners on the axis
            SCOPED_TRACE("face " + std::to_string(t) + " corner " + std::to_string(k));
            EXPECT_LT(Angle(triangles[t].n[static_cast<std::size_t>(k)], expected[t].data()), 1e-5);
        }
    EXPECT_EQ(9, rep->GetVertexBuffer()->GetVertexCount());
    ExpectUnitNormals(triangles);
}

TEST(FacetListNormals, GivenNormalsFollowThePlacement) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float r = 1 / std::sqrt(2.0f);
    const std::vector<float> normals = {r, r, 0, 1, 0, 0, 0, 0, 0};
    const int triangle[] = {0, 1, 2};
    struct Case {
        std::string name;
        Zyl4x4Matrix placement;
        int normal;
        std::array<float, 3> expected;
    };
    const float s = 1 / std::sqrt(5.0f);
    const Case cases[] = {
        {"non-uniform scale", Scale(2, 1, 1), 0, {s, 2 * s, 0}},
        {"mirror", Scale(-1, 1, 1), 1, {-1, 0, 0}},
        {"uniform scale", Scale(1000, 1000, 1000), 1, {1, 0, 0}},
        // a zero normal, or one past the list, is computed: the face's
        {"zero normal", Scale(2, 1, 1), 2, {0, 0, 1}},
        {"index past the list", Scale(2, 1, 1), 3, {0, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZylFacetList list(1, 0.5f, c.placement);
        list.SetPointList(3, points.data());
        list.SetNormalList(3, normals.data());
        const int given[] = {c.normal, c.normal, c.normal};
        list.AddPolygon(Grey, 3, triangle, given);
        const RepHolder rep(list.End(2));
        ASSERT_TRUE(rep);
        const auto triangles = RepTriangles(rep.get());
        ASSERT_EQ(1u, triangles.size());
        const double expected[3] = {c.expected[0], c.expected[1], c.expected[2]};
        for (const auto &n : triangles[0].n) EXPECT_LT(Angle(n, expected), 1e-5);
    }
}

// A computed normal is the placed face's, which is also the file's face
// normal carried by the inverse transpose.
TEST(FacetListNormals, ComputedNormalsAreThoseOfThePlacedFace) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 1, 0, 1, 0};
    const RepHolder rep = OnePolygon(points, {0, 1, 2}, 1, Scale(2, 1, 1));
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(1u, triangles.size());
    const double expected[3] = {-1, 0, 2};
    for (const auto &n : triangles[0].n) EXPECT_LT(Angle(n, expected), 1e-5);
    EXPECT_FLOAT_EQ(2.0f, triangles[0].p[1][0]);
}

// Given and computed normals at the same points make separate vertices;
// each corner keeps its own.
TEST(FacetListNormals, GivenAndComputedNormalsShareOnlyWhereTheyAgree) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::vector<float> normals = {0, 1, 0, 0, 0, 1};
    const int first[] = {0, 1, 2}, second[] = {0, 2, 3}, third[] = {1, 2, 3};
    const int sideways[] = {0, 0, 0}, up[] = {1, -1, 1};
    ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
    list.SetPointList(4, points.data());
    list.SetNormalList(2, normals.data());
    list.AddPolygon(Grey, 3, first, sideways);
    list.AddPolygon(Grey, 3, second, nullptr);
    list.AddPolygon(Grey, 3, third, up);  // the given (0, 0, 1) equals the computed one
    const RepHolder rep(list.End(2));
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(3u, triangles.size());
    for (const auto &n : triangles[0].n) EXPECT_EQ((std::array<float, 3>{0, 1, 0}), n);
    for (int t = 1; t < 3; ++t)
        for (const auto &n : triangles[static_cast<std::size_t>(t)].n)
            EXPECT_EQ((std::array<float, 3>{0, 0, 1}), n);
    // Points 0, 1 and 2 carry both normals, point 3 only the upward one.
    EXPECT_EQ(7, rep->GetVertexBuffer()->GetVertexCount());
    for (const auto &t : triangles)
        for (int k = 0; k < 3; ++k) {
            const float *v = rep->GetVertexBuffer()->GetVertices() + 3 * t.vertex[k];
            EXPECT_EQ(t.p[static_cast<std::size_t>(k)], (std::array<float, 3>{v[0], v[1], v[2]}));
        }
}

// Random face sets (concave and crossing outlines, unusable indices, given
// and missing normals, many colours, a point shared by many faces): every
// polygon's triangles reach its colour's face, every corner lies within the
// placed points' box, and every normal has unit length.
TEST(FacetListPolygons, RandomFaceSetsKeepTheirInvariants) {
    unsigned state = 12345;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int pointCount = 5 + static_cast<int>(next(60));
        std::vector<float> points, normals;
        for (int i = 0; i < pointCount; ++i)
            for (int k = 0; k < 3; ++k)
                points.push_back(float(next(9)) - 4 + (round % 3 == 0 ? 0.0f : float(next(5)) / 7));
        for (int i = 0; i < 10; ++i)
            for (int k = 0; k < 3; ++k) normals.push_back(float(next(3)) - 1);
        const int colours = 1 + static_cast<int>(next(4));
        const Zyl4x4Matrix placement = round % 4 == 1 ? Scale(-1, 2, 1) : Zyl4x4Matrix();
        ZylFacetList list(static_cast<int>(next(3)), float(next(4)) / 2, placement);
        list.SetPointList(pointCount, points.data());
        list.SetNormalList(10, normals.data());
        std::vector<std::size_t> perColour(static_cast<std::size_t>(colours), 0);
        std::size_t total = 0;
        for (int p = 0; p < 200; ++p) {
            const int n = static_cast<int>(next(9));
            std::vector<int> coords, given;
            for (int k = 0; k < n; ++k) {
                // a hub point in many faces; now and then an index past the list
                coords.push_back(k == 0 && p % 2 ? 0
                                                 : static_cast<int>(next(
                                                       static_cast<unsigned>(pointCount + 1))));
                given.push_back(static_cast<int>(next(14)) - 2);
            }
            const int c = static_cast<int>(next(static_cast<unsigned>(colours)));
            const ZylRGBA colour = {static_cast<unsigned char>(40 * c), 0, 0, 255};
            const int made =
                list.AddPolygon(colour, n, coords.data(), p % 3 ? given.data() : nullptr);
            ASSERT_GE(made, 0);
            perColour[static_cast<std::size_t>(c)] += static_cast<std::size_t>(made);
            total += static_cast<std::size_t>(made);
        }
        const RepHolder rep(list.End(2));
        ASSERT_EQ(total > 0, rep != nullptr);
        if (!rep) continue;
        float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
        for (int i = 0; i < pointCount; ++i) {
            float p[3] = {points[3 * static_cast<std::size_t>(i)],
                          points[3 * static_cast<std::size_t>(i) + 1],
                          points[3 * static_cast<std::size_t>(i) + 2]};
            placement.multiply(p);
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        }
        std::size_t seen = 0;
        for (int f = 0; f < rep->GetFaceCount(); ++f) {
            const auto triangles = FaceTriangles(rep->GetFace(f));
            for (const auto &t : triangles)
                for (const auto &corner : t.p)
                    for (int k = 0; k < 3; ++k) {
                        EXPECT_GE(corner[static_cast<std::size_t>(k)], low[k] - 1e-4f);
                        EXPECT_LE(corner[static_cast<std::size_t>(k)], high[k] + 1e-4f);
                    }
            const unsigned red = rep->GetFaceAttributeSet(f).GetRed();
            EXPECT_EQ(perColour[red / 40], triangles.size());
            seen += triangles.size();
            ExpectUnitNormals(triangles);
        }
        EXPECT_EQ(total, seen);
    }
}

TEST(FacetListFaces, OneFacePerColourInOrderOfFirstUse) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const ZylRGBA red = {255, 0, 0, 255}, glass = {0, 255, 0, 127}, blue = {0, 0, 255, 128};
    const int square[] = {0, 1, 2, 3}, triangle[] = {0, 1, 2};
    for (const int objectType : {3, 0, 7}) {
        SCOPED_TRACE(objectType);
        ZylFacetList list(1, 0.5f, Zyl4x4Matrix());
        list.SetPointList(4, points.data());
        list.AddPolygon(red, 4, square, nullptr);
        list.AddPolygon(glass, 3, triangle, nullptr);
        list.AddPolygon(red, 3, triangle, nullptr);
        list.AddPolygon(blue, 3, triangle, nullptr);
        const RepHolder rep(list.End(objectType));
        ASSERT_TRUE(rep);
        ASSERT_EQ(3, rep->GetFaceCount());
        const struct {
            uint32_t colour;
            bool transparent;
            std::size_t triangles;
        } expected[] = {{0xFF0000FFu, false, 3}, {0x00FF007Fu, true, 1}, {0x0000FF80u, false, 1}};
        for (int f = 0; f < 3; ++f) {
            const ZylGraphicAttributeSet &set = rep->GetFaceAttributeSet(f);
            EXPECT_EQ(255u, set.GetColorIndex());
            EXPECT_EQ(expected[f].colour, set.GetColorWord());
            EXPECT_EQ(expected[f].transparent, set.IsTransparent() != 0);
            EXPECT_EQ(objectType <= 3 ? unsigned(objectType) : 0u, set.GetShapeType());
            EXPECT_EQ(expected[f].triangles, FaceTriangles(rep->GetFace(f)).size());
            EXPECT_EQ(rep->GetVertexBuffer(), rep->GetFace(f)->GetSharedVertexBuffer());
            // The buffer's bounding sphere: the unit square's centre and half diagonal.
            EXPECT_EQ(ZylMathPointf(0.5f, 0.5f, 0), rep->GetFace(f)->GetBoundingCenter());
            EXPECT_FLOAT_EQ(std::sqrt(0.5f), rep->GetFace(f)->GetBoundingRadius());
        }
        EXPECT_EQ(rep->GetFaceAttributeSet(0), rep->GetGraphicAttributeSet());
        ASSERT_NE(nullptr, rep->GetBoundingElement());
        EXPECT_FLOAT_EQ(std::sqrt(0.5f), rep->GetBoundingElement()->GetRadius());
    }
}

// Colours that differ in alpha alone are faces of their own; a colour met
// again after another goes back to its face. Clockwise order with several
// faces: every face's fans and tessellated triangles are turned to the front
// (-z here) and cover their polygons.
TEST(FacetListFaces, SeveralFacesKeepTheirColoursAndWinding) {
    const std::vector<std::pair<float, float>> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<std::pair<float, float>> ell = {{2, 0}, {4, 0}, {4, 1},
                                                      {3, 1}, {3, 2}, {2, 2}};
    std::vector<std::pair<float, float>> all = square;
    all.insert(all.end(), ell.begin(), ell.end());
    const std::vector<float> points = Outline(all);
    const int squareCorners[] = {0, 1, 2, 3}, ellCorners[] = {4, 5, 6, 7, 8, 9};
    const ZylRGBA opaque = {200, 10, 10, 255}, clear = {200, 10, 10, 100};
    ZylFacetList list(2, 0.5f, Zyl4x4Matrix());
    list.SetPointList(10, points.data());
    list.AddPolygon(opaque, 4, squareCorners, nullptr);
    list.AddPolygon(clear, 6, ellCorners, nullptr);
    list.AddPolygon(clear, 4, squareCorners, nullptr);
    list.AddPolygon(opaque, 6, ellCorners, nullptr);
    const RepHolder rep(list.End(2));
    ASSERT_TRUE(rep);
    ASSERT_EQ(2, rep->GetFaceCount());
    const uint32_t words[] = {0xC80A0AFFu, 0xC80A0A64u};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        const ZylGraphicAttributeSet &set = rep->GetFaceAttributeSet(f);
        EXPECT_EQ(words[f], set.GetColorWord());
        EXPECT_EQ(f == 1, set.IsTransparent() != 0);
        const auto triangles = FaceTriangles(rep->GetFace(f));
        EXPECT_EQ(2u + 4u, triangles.size());
        double area = 0;
        for (const auto &t : triangles) {
            EXPECT_LT(t.AreaVector()[2], 0.0);
            area += t.AreaVector()[2];
            for (const auto &normal : t.n) EXPECT_EQ((std::array<float, 3>{0, 0, -1}), normal);
        }
        EXPECT_NEAR(-(Shoelace(square) + Shoelace(ell)), area, 1e-5);
    }
}

TEST(FacetListFaces, PointsArePlacedByTheMatrix) {
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const Zyl4x4Matrix placement(ZylMathVectorf(0, 1, 0), ZylMathVectorf(-1, 0, 0),
                                 ZylMathVectorf(0, 0, 1), ZylMathVectorf(10, 20, 30));
    const RepHolder rep = OnePolygon(points, {0, 1, 2}, 1, placement);
    ASSERT_TRUE(rep);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(1u, triangles.size());
    EXPECT_EQ((std::array<float, 3>{10, 20, 30}), triangles[0].p[0]);
    EXPECT_EQ((std::array<float, 3>{10, 21, 30}), triangles[0].p[1]);
    EXPECT_EQ((std::array<float, 3>{9, 20, 30}), triangles[0].p[2]);
    EXPECT_EQ((std::array<float, 3>{0, 0, 1}), triangles[0].n[0]);
}

// Large outlines of every shape, each made once by AddPolygon and checked as
// drawn: the triangles' count, that each turns like the outline, that they
// add up to its area, and that sample points inside it are covered exactly
// once and those outside not at all.
struct LargeOutline {
    std::string name;
    std::vector<std::pair<float, float>> outline;
    int triangles;  // expected from AddPolygon
};

// A comb of `teeth` teeth, 4 points each, and the two corners of its back.
std::vector<std::pair<float, float>> Comb(int teeth) {
    std::vector<std::pair<float, float>> xy = {{float(2 * teeth), -1}, {0, -1}};
    for (int t = 0; t < teeth; ++t)
        xy.insert(
            xy.end(),
            {{float(2 * t), 0}, {float(2 * t), 10}, {float(2 * t + 1), 10}, {float(2 * t + 1), 0}});
    return xy;
}

// A band of width 0.5 wound `turns` times round the origin, out along its
// outer side and back along its inner one.
std::vector<std::pair<float, float>> Spiral(int turns, int pointsPerSide) {
    std::vector<std::pair<float, float>> outer, inner;
    for (int k = 0; k < pointsPerSide; ++k) {
        const double angle = 2 * 3.14159265358979 * turns * k / (pointsPerSide - 1);
        const double r = 1 + angle / (2 * 3.14159265358979);
        outer.push_back({float(r * std::cos(angle)), float(r * std::sin(angle))});
        inner.push_back({float((r - 0.5) * std::cos(angle)), float((r - 0.5) * std::sin(angle))});
    }
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    return outer;
}

void ExpectCoveredOnce(const LargeOutline &c, int order, double seconds) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.outline.size());
    const auto start = std::chrono::steady_clock::now();
    int made = 0;
    const RepHolder rep = OnePolygon(Outline(c.outline), Range(n), order, Zyl4x4Matrix(), &made);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              seconds);
    ASSERT_TRUE(rep);
    EXPECT_EQ(c.triangles, made);
    const auto triangles = RepTriangles(rep.get());
    ASSERT_EQ(static_cast<std::size_t>(c.triangles), triangles.size());
    // Triangles turn like the outline; clockwise output (order 2) turns
    // every one round.
    const double sign = (order == 2 ? -1 : 1) * (Shoelace(c.outline) < 0 ? -1 : 1);
    double area = 0;
    int againstTheOutline = 0;
    for (const auto &t : triangles) {
        area += sign * t.AreaVector()[2];
        againstTheOutline += sign * t.AreaVector()[2] < 0;
    }
    EXPECT_EQ(0, againstTheOutline);
    const double expected = std::fabs(Shoelace(c.outline));
    EXPECT_NEAR(expected, area, 1e-6 * expected);
    double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
    for (const auto &p : c.outline) {
        low[0] = std::min(low[0], double(p.first));
        high[0] = std::max(high[0], double(p.first));
        low[1] = std::min(low[1], double(p.second));
        high[1] = std::max(high[1], double(p.second));
    }
    int wrong = 0;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            // Off the grid of the outlines' corners, so no sample lies on an edge.
            const double x = low[0] + (high[0] - low[0]) * (i + 0.5123) / 40;
            const double y = low[1] + (high[1] - low[1]) * (j + 0.4871) / 40;
            wrong += Coverage(triangles, x, y) != std::abs(Winding(c.outline, x, y));
        }
    EXPECT_EQ(0, wrong);
}

TEST(FacetListTriangulation, LargeSimpleOutlinesAreCoveredOnceInBoundedTime) {
    // The comb with collinear points on every edge of its teeth and some
    // corners given twice in a row.
    std::vector<std::pair<float, float>> rough;
    int repeats = 0;
    const auto comb = Comb(500);
    for (std::size_t i = 0; i < comb.size(); ++i) {
        const auto &a = comb[i], &b = comb[(i + 1) % comb.size()];
        rough.push_back(a);
        if (i % 7 == 3) {
            rough.push_back(a);
            ++repeats;
        }
        if (i >= 2) rough.push_back({(a.first + b.first) / 2, (a.second + b.second) / 2});
    }
    const auto spiral = Spiral(8, 4000);
    const int combPoints = static_cast<int>(Comb(2500).size());
    const std::vector<LargeOutline> cases = {
        {"10002-point comb", Comb(2500), combPoints - 2},
        {"spiral", spiral, static_cast<int>(spiral.size()) - 2},
        {"collinear and repeated points", rough, static_cast<int>(rough.size()) - repeats - 2},
    };
    for (const LargeOutline &c : cases) ExpectCoveredOnce(c, 1, 5.0);
    // Given clockwise, and reversed to run counter-clockwise.
    std::vector<std::pair<float, float>> reversed(cases[0].outline.rbegin(),
                                                  cases[0].outline.rend());
    ExpectCoveredOnce({"comb given clockwise", reversed, combPoints - 2}, 2, 5.0);
}

// Random outlines that are simple by construction (corners at rising angles
// round a centre, at random distances on a coarse grid, so that many lie on
// one line or at one height): each is covered exactly once.
TEST(FacetListTriangulation, RandomSimpleOutlinesAreCoveredOnce) {
    unsigned state = 2024;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int n = 5 + static_cast<int>(next(60));
        std::vector<std::pair<float, float>> outline;
        for (int k = 0; k < n; ++k) {
            const double angle = 2 * 3.14159265358979 * (k + 0.1 * next(9)) / n;
            const double r = 1 + next(8);
            outline.push_back({float(std::round(4 * r * std::cos(angle))),
                               float(std::round(4 * r * std::sin(angle)))});
        }
        // Rounding can fold the outline; only the simple ones are kept here.
        bool folds = false;
        for (int k = 0; k < n && !folds; ++k) {
            const auto &a = outline[static_cast<std::size_t>(k)];
            const auto &b = outline[static_cast<std::size_t>((k + 1) % n)];
            folds = double(a.first) * b.second - double(a.second) * b.first <= 0;
        }
        if (folds) continue;
        ExpectCoveredOnce({"random", outline, n - 2}, 1, 5.0);
    }
}

// Stars whose every edge crosses nearly every other (n points, each joined
// to the one (n - 1) / 2 further on). A small one is tessellated exactly,
// into more triangles than a fan has; the exact tessellation of one of 3,001
// points would take minutes, so the list answers at once with a fan of the
// outline and says so by a negative count.
TEST(FacetListTriangulation, OutlineCrossingItselfTooOftenFallsBackToAFan) {
    for (const int n : {101, 3001}) {
        SCOPED_TRACE(n);
        std::vector<std::pair<float, float>> star;
        for (int k = 0; k < n; ++k) {
            const double angle = 2 * 3.14159265358979 * ((k * ((n - 1L) / 2)) % n) / n;
            star.push_back({float(std::cos(angle)), float(std::sin(angle))});
        }
        const auto start = std::chrono::steady_clock::now();
        int made = 0;
        const RepHolder rep = OnePolygon(Outline(star), Range(n), 1, Zyl4x4Matrix(), &made);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  5.0);
        ASSERT_TRUE(rep);
        const auto triangles = RepTriangles(rep.get());
        if (n == 101) {
            EXPECT_GT(made, n - 2);
            EXPECT_EQ(static_cast<std::size_t>(made), triangles.size());
            continue;
        }
        EXPECT_EQ(-(n - 2), made);
        ASSERT_EQ(static_cast<std::size_t>(n - 2), triangles.size());
        int fromElsewhere = 0;  // the fan starts at the first corner
        for (const auto &t : triangles)
            fromElsewhere += t.p[0][0] != star[0].first || t.p[0][1] != star[0].second;
        EXPECT_EQ(0, fromElsewhere);
    }
}

}  // namespace
