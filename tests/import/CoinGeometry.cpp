#include "CoinGeometry.h"

#include "CoinInlines.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>

#include <cmath>

void CoinBox::Add(double x, double y, double z) {
    const double p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        if (!set || p[i] < min[i]) min[i] = p[i];
        if (!set || p[i] > max[i]) max[i] = p[i];
    }
    set = true;
}

double CoinBox::Diagonal() const {
    if (!set) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) sum += (max[i] - min[i]) * (max[i] - min[i]);
    return std::sqrt(sum);
}

namespace {

void IgnoreError(const SoError *, void *) {}

struct Walk {
    CoinGeometry *geometry;
    CoinBox *box;
    bool cube;
};

SbVec3f World(SoCallbackAction *action, const SoPrimitiveVertex *v) {
    SbVec3f world;
    action->getModelMatrix().multVecMatrix(v->getPoint(), world);
    return world;
}

void Triangle(void *data, SoCallbackAction *action, const SoPrimitiveVertex *a,
              const SoPrimitiveVertex *b, const SoPrimitiveVertex *c) {
    Walk *walk = static_cast<Walk *>(data);
    const SbVec3f p = World(action, a), q = World(action, b), r = World(action, c);
    for (const SbVec3f &v : {p, q, r}) walk->box->Add(v[0], v[1], v[2]);
    if (!walk->cube) return;
    ++walk->geometry->cubeTriangles;
    const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double w[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                         u[0] * w[1] - u[1] * w[0]};
    walk->geometry->cubeArea += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

}  // namespace

CoinGeometry DrawWithCoin(const std::string &path, bool readInlines) {
    SoDB::init();
    CoinGeometry geometry;
    SoErrorCB *const readHandler = SoReadError::getHandlerCallback();
    void *const readData = SoReadError::getHandlerData();
    SoErrorCB *const debugHandler = SoDebugError::getHandlerCallback();
    void *const debugData = SoDebugError::getHandlerData();
    SoReadError::setHandlerCallback(IgnoreError, nullptr);
    SoDebugError::setHandlerCallback(IgnoreError, nullptr);
    SoInput input;
    if (input.openFile(path.c_str())) {
        SoSeparator *root = SoDB::readAll(&input);
        input.closeFile();
        if (root) {
            geometry.read = true;
            root->ref();
            if (readInlines) ReadCoinInlines(root, path);
            Walk cubes{&geometry, &geometry.cubes, true};
            Walk cones{&geometry, &geometry.cones, false};
            Walk cylinders{&geometry, &geometry.cylinders, false};
            Walk spheres{&geometry, &geometry.spheres, false};
            SoCallbackAction action;
            action.addTriangleCallback(SoCube::getClassTypeId(), Triangle, &cubes);
            action.addTriangleCallback(SoCone::getClassTypeId(), Triangle, &cones);
            action.addTriangleCallback(SoCylinder::getClassTypeId(), Triangle, &cylinders);
            action.addTriangleCallback(SoSphere::getClassTypeId(), Triangle, &spheres);
            action.apply(root);
            root->unref();
        }
    }
    SoReadError::setHandlerCallback(readHandler, readData);
    SoDebugError::setHandlerCallback(debugHandler, debugData);
    return geometry;
}

void FinishCoinGeometry() { SoDB::finish(); }
