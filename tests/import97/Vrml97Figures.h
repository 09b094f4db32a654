#ifndef ZYL_TEST_VRML97_FIGURES_H
#define ZYL_TEST_VRML97_FIGURES_H

// The figures compared between the import and Coin for one file, in world
// space (file units): the triangle count and area (relative 1e-4) of the
// surfaces, the segment count and length of the lines, the point count, the
// boxes of surfaces and of lines and points (1e-4 of their diagonal) and
// those of cones, cylinders and spheres within 2 % (Coin tessellates them).

#include <string>
#include <vector>

#include "ZylVrmlImport.h"

struct Box97 {
    bool set = false;
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
};

struct Figures97 {
    bool read = false;
    long long triangles = 0, segments = 0, points = 0;
    double area = 0.0, length = 0.0;
    Box97 surfaces, wires, cones, cylinders, spheres;
};

// The import's options for the comparisons: no unit scale, inlines followed.
ZylVrmlImportOptions ComparisonOptions();

// What the import draws for the file (read false when it is not imported).
Figures97 ImportedFigures(const std::string &path,
                          const ZylVrmlImportOptions &options = ComparisonOptions());
// What Coin draws for it.
Figures97 CoinFigures(const std::string &path);

// One line per figure that differs; empty when the two agree.
std::vector<std::string> Differences(const Figures97 &ours, const Figures97 &theirs);

// A file in the test's scratch folder holding the VRML97 header and `body`.
std::string Vrml97ScratchFile(const std::string &body, const std::string &suffix = "");

#endif
