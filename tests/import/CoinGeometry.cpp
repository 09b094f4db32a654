/*
 * Reads a file with Coin and adds up world-space figures for what it draws. A callback action
 * walks the scene and hands each triangle, segment and point to a function registered for that
 * node type, along with a pointer to the totals it must grow. The walk happens inside the function
 * given to the read-back. Inlined files have to be attached before the action is applied, or their
 * shapes are not met.
 */
#include "CoinGeometry.h"

#include "CoinInlines.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>

#include <algorithm>
#include <cmath>

#include "CoinReadBack.h"

void CoinBox::Add(double x, double y, double z) {
    const double p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        // The first point overwrites both bounds, so the zero defaults never count: a first point
        // of 5 5 5 gives min and max 5, not min 0.
        if (!set || p[i] < min[i]) min[i] = p[i];
        if (!set || p[i] > max[i]) max[i] = p[i];
    }
    set = true;
}

double CoinBox::Diagonal() const {
    // An empty box and a box of one point both give 0; `set` tells them apart.
    if (!set) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) sum += (max[i] - min[i]) * (max[i] - min[i]);
    return std::sqrt(sum);
}

namespace {

// User data of Triangle: the box to grow, and whether the triangles also count towards the surface
// figures. Coin keeps only the pointer, so it must outlive the walk.
struct Walk {
    CoinGeometry *geometry;
    CoinBox *box;
    bool surface;
};

SbVec3f World(SoCallbackAction *action, const SoPrimitiveVertex *v) {
    SbVec3f world;
    // Vertices come in the shape's own space. The action's model matrix is the current shape's
    // only during the callback, so the conversion cannot be put off.
    action->getModelMatrix().multVecMatrix(v->getPoint(), world);
    return world;
}

void Triangle(void *data, SoCallbackAction *action, const SoPrimitiveVertex *a,
              const SoPrimitiveVertex *b, const SoPrimitiveVertex *c) {
    Walk *walk = static_cast<Walk *>(data);
    const SbVec3f p = World(action, a), q = World(action, b), r = World(action, c);
    for (const SbVec3f &v : {p, q, r}) walk->box->Add(v[0], v[1], v[2]);
    // Cones, cylinders and spheres stop here with their box alone, because their triangle count
    // and area depend on how finely they are tessellated.
    if (!walk->surface) return;
    ++walk->geometry->surfaceTriangles;
    const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double w[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    // The cross product of two edges, twice the area long: edges 2 0 0 and 0 3 0 give 0 0 6, so an
    // area of 3.
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                         u[0] * w[1] - u[1] * w[0]};
    const double area = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // No area against the square of its longest side: collinear corners.
    const double longest = std::max(
        {u[0] * u[0] + u[1] * u[1] + u[2] * u[2], w[0] * w[0] + w[1] * w[1] + w[2] * w[2]});
    // Being relative, the test works at any scale, and `<=` also catches three equal corners,
    // where both sides are 0. A degenerate triangle stays in surfaceTriangles too.
    if (area <= 1e-9 * longest) ++walk->geometry->degenerateTriangles;
    walk->geometry->surfaceArea += area;
}

void Segment(void *data, SoCallbackAction *action, const SoPrimitiveVertex *a,
             const SoPrimitiveVertex *b) {
    // The data here is the CoinGeometry itself, not a Walk as in Triangle; the pointer passed at
    // registration must match this cast.
    CoinGeometry *geometry = static_cast<CoinGeometry *>(data);
    const SbVec3f p = World(action, a), q = World(action, b);
    geometry->wires.Add(p[0], p[1], p[2]);
    geometry->wires.Add(q[0], q[1], q[2]);
    ++geometry->segments;
    geometry->lineLength += static_cast<double>((q - p).length());
}

void Point(void *data, SoCallbackAction *action, const SoPrimitiveVertex *v) {
    CoinGeometry *geometry = static_cast<CoinGeometry *>(data);
    const SbVec3f p = World(action, v);
    geometry->wires.Add(p[0], p[1], p[2]);
    ++geometry->points;
}

}  // namespace

CoinGeometry DrawWithCoin(const std::string &path, bool readInlines) {
    CoinGeometry geometry;
    // Coin's messages are collected by the read-back and not looked at here.
    const CoinReadBack read = ReadBackWithCoin(path, [&](SoSeparator &root) {
        if (readInlines) ReadCoinInlines(&root, path);
        Walk surfaces{&geometry, &geometry.surfaces, true};
        Walk cones{&geometry, &geometry.cones, false};
        Walk cylinders{&geometry, &geometry.cylinders, false};
        Walk spheres{&geometry, &geometry.spheres, false};
        SoCallbackAction action;
        action.addTriangleCallback(SoCube::getClassTypeId(), Triangle, &surfaces);
        action.addTriangleCallback(SoIndexedFaceSet::getClassTypeId(), Triangle, &surfaces);
        action.addLineSegmentCallback(SoIndexedLineSet::getClassTypeId(), Segment, &geometry);
        action.addPointCallback(SoPointSet::getClassTypeId(), Point, &geometry);
        action.addTriangleCallback(SoCone::getClassTypeId(), Triangle, &cones);
        action.addTriangleCallback(SoCylinder::getClassTypeId(), Triangle, &cylinders);
        action.addTriangleCallback(SoSphere::getClassTypeId(), Triangle, &spheres);
        action.apply(&root);
    });
    geometry.read = read.read;
    return geometry;
}
