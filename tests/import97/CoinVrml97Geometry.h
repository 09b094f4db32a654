#ifndef ZYL_TEST_COIN_VRML97_GEOMETRY_H
#define ZYL_TEST_COIN_VRML97_GEOMETRY_H

// What Coin, an independent reader of VRML97, draws for a file, in world
// space: the triangles of its surfaces (face sets, elevation grids,
// extrusions, boxes: count, area, bounding box), the segments of its line
// sets (count, length), the points of its point sets, the box of those lines
// and points, and the bounding boxes of the triangles it tessellates for its
// cones, cylinders and spheres (whole ones: with every part drawn; a cone or
// cylinder of some parts only counts among the surfaces). Text is left out:
// the import draws none.

#include <string>

struct CoinBox97 {
    bool set = false;
    double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    void Add(double x, double y, double z);
};

struct CoinGeometry97 {
    bool read = false;
    long surfaceTriangles = 0;
    double surfaceArea = 0.0;
    long segments = 0;
    double lineLength = 0.0;
    long points = 0;
    CoinBox97 surfaces, wires, cones, cylinders, spheres;
};

// Reads the file with Coin (which reads its Inline files itself) and walks
// what it draws.
CoinGeometry97 DrawVrml97WithCoin(const std::string &path);

#endif
