/*
 * Registers the camera's four fields and sets its defaults: at z = 1, unrotated, focal distance 5,
 * height 2.
 */
#include "QvOrthographicCamera.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvOrthographicCamera)

QvOrthographicCamera::QvOrthographicCamera() {
    // Has to run before the registerField calls, which take its result.
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "position", position);
    registerField(classFieldTable, first, "orientation", orientation);
    registerField(classFieldTable, first, "focalDistance", focalDistance);
    registerField(classFieldTable, first, "height", height);

    position.value[0] = 0.0f;
    position.value[1] = 0.0f;
    position.value[2] = 1.0f;
    orientation.axis[0] = 0.0f;
    orientation.axis[1] = 0.0f;
    orientation.axis[2] = 1.0f;
    // A zero angle means no rotation; the axis is still a unit vector.
    orientation.angle = 0.0f;
    focalDistance.value = 5.0f;
    height.value = 2.0f;
}

QvOrthographicCamera::~QvOrthographicCamera() {}
