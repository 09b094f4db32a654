#include "QvCameras.h"

#include "QvFieldTable.h"
#include "QvNodeDefaults.h"

QV_NODE_CLASS_DATA(QvOrthographicCamera)
QV_NODE_CLASS_DATA(QvPerspectiveCamera)

namespace {

// Default placement of both cameras: at (0, 0, 1), unrotated, focused 5 away.
void setDefaultView(QvSFVec3f &position, QvSFRotation &orientation, QvSFFloat &focalDistance) {
    position.value[0] = 0.0f;
    position.value[1] = 0.0f;
    position.value[2] = 1.0f;
    orientation.axis[0] = 0.0f;
    orientation.axis[1] = 0.0f;
    orientation.axis[2] = 1.0f;
    orientation.angle = 0.0f;
    focalDistance.value = 5.0f;
}

}  // namespace

QvOrthographicCamera::QvOrthographicCamera() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "position", position);
    registerField(classFieldTable, first, "orientation", orientation);
    registerField(classFieldTable, first, "focalDistance", focalDistance);
    registerField(classFieldTable, first, "height", height);

    setDefaultView(position, orientation, focalDistance);
    height.value = 2.0f;
}

QvOrthographicCamera::~QvOrthographicCamera() {}

QvPerspectiveCamera::QvPerspectiveCamera() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "position", position);
    registerField(classFieldTable, first, "orientation", orientation);
    registerField(classFieldTable, first, "focalDistance", focalDistance);
    registerField(classFieldTable, first, "heightAngle", heightAngle);

    setDefaultView(position, orientation, focalDistance);
    heightAngle.value = qvQuarterPi;
}

QvPerspectiveCamera::~QvPerspectiveCamera() {}
