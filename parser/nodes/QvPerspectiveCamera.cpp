/*
 * Registers the camera's four fields and sets its defaults: at z = 1, unrotated, focal distance 5,
 * and a height angle of pi / 4.
 */
#include "QvPerspectiveCamera.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvPerspectiveCamera)

namespace {
// The float nearest to pi / 4 (bits 0x3F490FDB).
const float quarterPi = 0.785398163397448f;
}  // namespace

QvPerspectiveCamera::QvPerspectiveCamera() {
    // Has to run before the registerField calls, which take its result.
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "position", position);
    registerField(classFieldTable, first, "orientation", orientation);
    registerField(classFieldTable, first, "focalDistance", focalDistance);
    registerField(classFieldTable, first, "heightAngle", heightAngle);

    position.value[0] = 0.0f;
    position.value[1] = 0.0f;
    position.value[2] = 1.0f;
    orientation.axis[0] = 0.0f;
    orientation.axis[1] = 0.0f;
    orientation.axis[2] = 1.0f;
    orientation.angle = 0.0f;
    focalDistance.value = 5.0f;
    // In radians, so the default is 45 degrees; a value in degrees would need converting first.
    heightAngle.value = quarterPi;
}

QvPerspectiveCamera::~QvPerspectiveCamera() {}
