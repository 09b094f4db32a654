/*
 * Loads a scene with Coin and gathers counts, cylinders and error texts into one result, whose
 * address is the user data of every callback. Coin's process-wide error handlers are redirected to
 * that result for the duration of a read and put back before it is returned. The search helpers
 * work on a live scene, so their place is inside the inspect function.
 */
#include "CoinReadBack.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/errors/SoDebugError.h>
#include <Inventor/errors/SoReadError.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSeparator.h>

namespace {

// Serves both handlers, since read and debug errors share the base SoError.
void CollectError(const SoError *error, void *data) {
    static_cast<CoinReadBack *>(data)->messages.emplace_back(error->getDebugString().getString());
}

void CountTriangle(void *data, SoCallbackAction *, const SoPrimitiveVertex *,
                   const SoPrimitiveVertex *, const SoPrimitiveVertex *) {
    ++static_cast<CoinReadBack *>(data)->triangles;
}

void CountSegment(void *data, SoCallbackAction *, const SoPrimitiveVertex *,
                  const SoPrimitiveVertex *) {
    ++static_cast<CoinReadBack *>(data)->segments;
}

void CountPoint(void *data, SoCallbackAction *, const SoPrimitiveVertex *) {
    ++static_cast<CoinReadBack *>(data)->points;
}

// Runs as a pre-callback, when the action's state already holds the transforms that apply to the
// node. Only the centre and axis pass through the matrix; radius and height are the node's own
// field values.
SoCallbackAction::Response RecordCylinder(void *data, SoCallbackAction *action,
                                          const SoNode *node) {
    const SoCylinder *cylinder = static_cast<const SoCylinder *>(node);
    const SbMatrix &model = action->getModelMatrix();
    SbVec3f centre;
    model.multVecMatrix(SbVec3f(0, 0, 0), centre);
    SbVec3f axis;
    // A direction takes no translation, but a scale still changes its length, hence the normalize:
    // under a scale of 2 the Y axis comes out as (0, 2, 0).
    model.multDirMatrix(SbVec3f(0, 1, 0), axis);
    axis.normalize();
    CoinCylinder placed;
    for (int i = 0; i < 3; ++i) {
        placed.centre[i] = centre[i];
        placed.axis[i] = axis[i];
    }
    placed.radius = cylinder->radius.getValue();
    placed.height = cylinder->height.getValue();
    static_cast<CoinReadBack *>(data)->cylinders.push_back(placed);
    return SoCallbackAction::CONTINUE;
}

}  // namespace

CoinReadBack ReadBackWithCoin(const std::string &path,
                              const std::function<void(SoSeparator &root)> &inspect) {
    SoDB::init();
    CoinReadBack result;
    // Saved before the replacement, because the new handlers point at a local that is gone after
    // the return.
    SoErrorCB *const readHandler = SoReadError::getHandlerCallback();
    void *const readData = SoReadError::getHandlerData();
    SoErrorCB *const debugHandler = SoDebugError::getHandlerCallback();
    void *const debugData = SoDebugError::getHandlerData();
    SoReadError::setHandlerCallback(CollectError, &result);
    SoDebugError::setHandlerCallback(CollectError, &result);

    SoInput input;
    if (input.openFile(path.c_str())) {
        SoSeparator *root = SoDB::readAll(&input);
        input.closeFile();
        if (root) {
            result.read = true;
            // The scene arrives with a reference count of zero; without this reference the
            // action's own ref and unref would delete it.
            root->ref();
            SoCallbackAction walk;
            // Callbacks are tied to a node type, so the triangles Coin makes for a cylinder do not
            // enter the face set count.
            walk.addTriangleCallback(SoIndexedFaceSet::getClassTypeId(), CountTriangle, &result);
            walk.addLineSegmentCallback(SoIndexedLineSet::getClassTypeId(), CountSegment, &result);
            walk.addPointCallback(SoPointSet::getClassTypeId(), CountPoint, &result);
            walk.addPreCallback(SoCylinder::getClassTypeId(), RecordCylinder, &result);
            walk.apply(root);
            if (inspect) inspect(*root);
            root->unref();
        }
    }
    SoReadError::setHandlerCallback(readHandler, readData);
    SoDebugError::setHandlerCallback(debugHandler, debugData);
    return result;
}

void FinishCoin() { SoDB::finish(); }

int CoinCountOf(SoNode &root, SoType type) {
    SoSearchAction search;
    search.setType(type);
    // The default interest stops at the first match, which would cap the count at one.
    search.setInterest(SoSearchAction::ALL);
    search.apply(&root);
    return search.getPaths().getLength();
}

// The node is returned without a reference of its own, so it lasts only as long as the scene holds
// it.
SoNode *CoinFirst(SoNode &root, SoType type) {
    SoSearchAction search;
    search.setType(type);
    search.apply(&root);
    return search.getPath() != nullptr ? search.getPath()->getTail() : nullptr;
}
