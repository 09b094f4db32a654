#ifndef ZYL_TEST_COIN_GEOMETRY_H
#define ZYL_TEST_COIN_GEOMETRY_H

// What Coin, an independent VRML 1.0 reader, draws for a file, in world
// space: the triangles of its surfaces (cubes and face sets: count, area,
// bounding box), the segments of its line sets (count, length), the points
// of its point sets, the box of those lines and points, and the bounding box
// of the triangles it tessellates for its cones, cylinders and spheres.

#include <string>

struct CoinBox {
    bool set = false;
    double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    void Add(double x, double y, double z);
    double Diagonal() const;
};

struct CoinGeometry {
    bool read = false;  // SoDB::readAll returned a scene
    long surfaceTriangles = 0;
    // Surface triangles of no area (collinear corners), which a reader may
    // drop or keep.
    long degenerateTriangles = 0;
    double surfaceArea = 0.0;
    long segments = 0;
    double lineLength = 0.0;
    long points = 0;
    CoinBox surfaces, wires, cones, cylinders, spheres;
};

// Reads path with the shared Coin read-back and walks what Coin draws; with
// `readInlines`, the files of the scene's WWWInline nodes are read first and
// drawn in place (CoinInlines.h).
CoinGeometry DrawWithCoin(const std::string &path, bool readInlines = false);

#endif
