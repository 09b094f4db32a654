#ifndef ZYL_TEST_SCENE_FIGURES_H
#define ZYL_TEST_SCENE_FIGURES_H

// The figures compared between the import and Coin for one scene, in world
// space: the surfaces' triangle count and area (relative 1e-4), the lines'
// segment count and length, the point count, the boxes of surfaces and of
// lines and points (1e-4 of their diagonal) and those of cones, cylinders
// and spheres within 2 % (Coin tessellates them). Header-only: its users
// link the walk (ZylSceneSummary) and their own Coin walk.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ZylSceneSummary.h"

struct SceneBox {
    bool set = false;
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
};

struct SceneFigures {
    bool read = false;
    long long triangles = 0, segments = 0, points = 0;
    double area = 0.0, length = 0.0;
    SceneBox surfaces, wires, cones, cylinders, spheres;
};

// A box of Coin's walks (`set`, `min`, `max`).
template <class CoinBoxType>
SceneBox SceneBoxOfCoin(const CoinBoxType &coin) {
    SceneBox box;
    box.set = coin.set;
    for (int i = 0; i < 3 && coin.set; ++i) {
        box.lo[i] = coin.min[i];
        box.hi[i] = coin.max[i];
    }
    return box;
}

// What a Coin walk found (the members its geometry structs share).
template <class CoinGeometryType>
SceneFigures SceneFiguresOfCoin(const CoinGeometryType &coin) {
    SceneFigures f;
    f.read = coin.read;
    f.triangles = coin.surfaceTriangles;
    f.area = coin.surfaceArea;
    f.segments = coin.segments;
    f.length = coin.lineLength;
    f.points = coin.points;
    f.surfaces = SceneBoxOfCoin(coin.surfaces);
    f.wires = SceneBoxOfCoin(coin.wires);
    f.cones = SceneBoxOfCoin(coin.cones);
    f.cylinders = SceneBoxOfCoin(coin.cylinders);
    f.spheres = SceneBoxOfCoin(coin.spheres);
    return f;
}

// A box of the summary's six bounds (all zeros: none).
inline SceneBox SceneBoxOfSummary(const double bounds[6]) {
    SceneBox box;
    for (int i = 0; i < 3; ++i) {
        box.lo[i] = bounds[i];
        box.hi[i] = bounds[3 + i];
        box.set = box.set || bounds[i] != 0.0 || bounds[3 + i] != 0.0;
    }
    return box;
}

// What the import's walk found.
inline SceneFigures SceneFiguresOfSummary(const ZylSceneSummary &summary) {
    SceneFigures f;
    f.read = true;
    f.triangles = summary.triangles;
    f.area = summary.area;
    f.segments = summary.lineReps;
    f.length = summary.lineLength;
    f.points = summary.pointReps;
    f.surfaces = SceneBoxOfSummary(summary.surfaceBox);
    f.wires = SceneBoxOfSummary(summary.wireBox);
    f.cones = SceneBoxOfSummary(summary.coneBox);
    f.cylinders = SceneBoxOfSummary(summary.cylinderBox);
    f.spheres = SceneBoxOfSummary(summary.sphereBox);
    return f;
}

// One line per figure that differs; empty when the two agree. With
// `boxPresence`, a box only one side has is a difference too.
inline std::vector<std::string>
SceneFigureDifferences(const SceneFigures &ours, const SceneFigures &theirs, bool boxPresence) {
    std::vector<std::string> differences;
    auto count = [&](const char *name, long long a, long long b) {
        if (a != b)
            differences.push_back(std::string(name) + " " + std::to_string(a) + " vs " +
                                  std::to_string(b));
    };
    auto measure = [&](const char *name, double a, double b) {
        if (std::fabs(a - b) > 1e-4 * std::max(std::fabs(b), 1e-30))
            differences.push_back(std::string(name) + " " + std::to_string(a) + " vs " +
                                  std::to_string(b));
    };
    auto box = [&](const char *name, const SceneBox &a, const SceneBox &b, double tolerance) {
        if (boxPresence && a.set != b.set) {
            differences.push_back(std::string(name) + (a.set ? " box only here" : " box missing"));
            return;
        }
        double diagonal = 0.0;
        for (int i = 0; i < 3; ++i) diagonal += (b.hi[i] - b.lo[i]) * (b.hi[i] - b.lo[i]);
        const double allowed = tolerance * std::max(std::sqrt(diagonal), 1e-6);
        for (int i = 0; i < 3; ++i)
            if (std::fabs(a.lo[i] - b.lo[i]) > allowed || std::fabs(a.hi[i] - b.hi[i]) > allowed)
                differences.push_back(std::string(name) + " box axis " + std::to_string(i) + ": " +
                                      std::to_string(a.lo[i]) + ".." + std::to_string(a.hi[i]) +
                                      " vs " + std::to_string(b.lo[i]) + ".." +
                                      std::to_string(b.hi[i]));
    };
    count("triangles", ours.triangles, theirs.triangles);
    measure("area", ours.area, theirs.area);
    count("segments", ours.segments, theirs.segments);
    measure("line length", ours.length, theirs.length);
    count("points", ours.points, theirs.points);
    box("surface", ours.surfaces, theirs.surfaces, 1e-4);
    box("line and point", ours.wires, theirs.wires, 1e-4);
    box("cone", ours.cones, theirs.cones, 0.02);
    box("cylinder", ours.cylinders, theirs.cylinders, 0.02);
    box("sphere", ours.spheres, theirs.spheres, 0.02);
    return differences;
}

#endif
