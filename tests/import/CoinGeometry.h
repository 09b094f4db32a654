#ifndef ZYL_TEST_COIN_GEOMETRY_H
#define ZYL_TEST_COIN_GEOMETRY_H

// What Coin, an independent VRML 1.0 reader, draws for a file: the world
// triangles of its cubes (count, area, bounding box) and the bounding box of
// the triangles it tessellates for its cones, cylinders and spheres.

#include <string>

struct CoinBox {
    bool set = false;
    double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    void Add(double x, double y, double z);
    double Diagonal() const;
};

struct CoinGeometry {
    bool read = false;  // SoDB::readAll returned a scene
    long cubeTriangles = 0;
    double cubeArea = 0.0;
    CoinBox cubes, cones, cylinders, spheres;
};

// With `readInlines`, the files of the scene's WWWInline nodes are read and
// drawn in place (CoinInlines.h).
CoinGeometry DrawWithCoin(const std::string &path, bool readInlines = false);

// Releases Coin's own allocations; call once, after the last read.
void FinishCoinGeometry();

#endif
