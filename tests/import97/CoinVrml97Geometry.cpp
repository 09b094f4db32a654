/*
 * Walks a scene with a Coin callback action and adds up the world-space triangles, segments and
 * points it generates. The three callbacks reach one shared CoinGeometry97 through their untyped
 * data pointer. Triangles are sorted by the shape that made them, since whole spheres, cones and
 * cylinders give only a box while other surfaces also give a count and an area. The walk runs
 * inside the callback handed to the reader, which supplies the scene root.
 */
#include "CoinVrml97Geometry.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SoFullPath.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/VRMLnodes/SoVRMLCone.h>
#include <Inventor/VRMLnodes/SoVRMLCylinder.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedLineSet.h>
#include <Inventor/VRMLnodes/SoVRMLPointSet.h>
#include <Inventor/VRMLnodes/SoVRMLSphere.h>
#include <Inventor/VRMLnodes/SoVRMLText.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <cmath>

#include "CoinReadBack.h"

void CoinBox97::Add(double x, double y, double z) {
    const double p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        if (!set || p[i] < min[i]) min[i] = p[i];
        if (!set || p[i] > max[i]) max[i] = p[i];
    }
    // Set only after the loop, so that a first point (5, 6, 7) replaces the initial zeros on all
    // three axes; set earlier, the zeros would stay as minima.
    set = true;
}

namespace {

SbVec3f World(SoCallbackAction *action, const SoPrimitiveVertex *v) {
    SbVec3f world;
    action->getModelMatrix().multVecMatrix(v->getPoint(), world);
    return world;
}

// The box a shape's triangles go to (null: none), and whether they count as surface.
CoinBox97 *Classify(CoinGeometry97 &g, SoCallbackAction *action, bool &surface) {
    surface = false;
    // The full path also shows hidden children; the tail of a plain SoPath would stop at the first
    // node that hides its children.
    const SoNode *shape = static_cast<const SoFullPath *>(action->getCurPath())->getTail();
    // Text draws no rep in the import.
    if (shape->isOfType(SoVRMLText::getClassTypeId())) return nullptr;
    if (shape->isOfType(SoVRMLSphere::getClassTypeId())) return &g.spheres;
    if (shape->isOfType(SoVRMLCone::getClassTypeId())) {
        const auto *cone = static_cast<const SoVRMLCone *>(shape);
        // A cone without its side or its bottom is compared triangle by triangle, like a face set.
        if (cone->side.getValue() && cone->bottom.getValue()) return &g.cones;
        surface = true;
        return &g.surfaces;
    }
    if (shape->isOfType(SoVRMLCylinder::getClassTypeId())) {
        const auto *cylinder = static_cast<const SoVRMLCylinder *>(shape);
        if (cylinder->side.getValue() && cylinder->top.getValue() && cylinder->bottom.getValue())
            return &g.cylinders;
        surface = true;
        return &g.surfaces;
    }
    surface = true;
    return &g.surfaces;
}

void Triangle(void *data, SoCallbackAction *action, const SoPrimitiveVertex *a,
              const SoPrimitiveVertex *b, const SoPrimitiveVertex *c) {
    CoinGeometry97 &g = *static_cast<CoinGeometry97 *>(data);
    bool surface = false;
    CoinBox97 *box = Classify(g, action, surface);
    if (!box) return;
    const SbVec3f p = World(action, a), q = World(action, b), r = World(action, c);
    for (const SbVec3f &v : {p, q, r}) box->Add(v[0], v[1], v[2]);
    // The box has grown by now: a whole solid leaves its extent, but neither count nor area, which
    // depend on how finely it is tessellated.
    if (!surface) return;
    ++g.surfaceTriangles;
    // The cross product is twice the triangle's area: (0,0,0), (1,0,0), (1,1,0) give length 1 and
    // area 0.5, whatever the winding.
    const SbVec3f n = (q - p).cross(r - p);
    g.surfaceArea += 0.5 * static_cast<double>(n.length());
}

void Segment(void *data, SoCallbackAction *action, const SoPrimitiveVertex *a,
             const SoPrimitiveVertex *b) {
    CoinGeometry97 &g = *static_cast<CoinGeometry97 *>(data);
    const SbVec3f p = World(action, a), q = World(action, b);
    g.wires.Add(p[0], p[1], p[2]);
    g.wires.Add(q[0], q[1], q[2]);
    ++g.segments;
    g.lineLength += static_cast<double>((q - p).length());
}

void Point(void *data, SoCallbackAction *action, const SoPrimitiveVertex *v) {
    CoinGeometry97 &g = *static_cast<CoinGeometry97 *>(data);
    const SbVec3f p = World(action, v);
    g.wires.Add(p[0], p[1], p[2]);
    ++g.points;
}

}  // namespace

CoinGeometry97 DrawVrml97WithCoin(const std::string &path) {
    CoinGeometry97 geometry;
    const CoinReadBack read = ReadBackWithCoin(path, [&](SoSeparator &root) {
        SoCallbackAction action;
        // Registered for the base class, so Classify does the sorting; the next two callbacks hear
        // only their own node type.
        action.addTriangleCallback(SoShape::getClassTypeId(), Triangle, &geometry);
        action.addLineSegmentCallback(SoVRMLIndexedLineSet::getClassTypeId(), Segment, &geometry);
        action.addPointCallback(SoVRMLPointSet::getClassTypeId(), Point, &geometry);
        action.apply(&root);
    });
    geometry.read = read.read;
    return geometry;
}

// Coin keeps some of what it makes while reading PROTOs and ImageTextures
// past its own clean-up: those allocations are Coin's, not the module's, and
// the leak check of the sanitizer builds leaves them out.
extern "C" const char *__lsan_default_suppressions() { return "leak:libCoin.so\n"; }
