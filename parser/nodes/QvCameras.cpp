/*
 * Sets up two camera nodes that share three fields and their defaults, and differ in the fourth: a
 * height for one, a heightAngle for the other. Each constructor registers its fields by name first
 * and then fills in the default values.
 */
#include "QvCameras.h"

#include "QvFieldRegistration.h"
#include "QvNodeDefaults.h"

QV_NODE_CLASS_DATA(QvOrthographicCamera)
QV_NODE_CLASS_DATA(QvPerspectiveCamera)

namespace {

// Default placement of both cameras: at (0, 0, 1), unrotated, focused 5 away.
void setDefaultView(QvSFVec3f &position, QvSFRotation &orientation, QvSFFloat &focalDistance) {
    // A change here alters the defaults of both cameras.
    position.value[0] = 0.0f;
    position.value[1] = 0.0f;
    position.value[2] = 1.0f;
    orientation.axis[0] = 0.0f;
    orientation.axis[1] = 0.0f;
    // The rotation field starts with an all-zero axis, so a unit z axis is set even though the
    // angle of 0 turns nothing.
    orientation.axis[2] = 1.0f;
    orientation.angle = 0.0f;
    focalDistance.value = 5.0f;
}

}  // namespace

QvOrthographicCamera::QvOrthographicCamera() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("position", position);
    fields.add("orientation", orientation);
    fields.add("focalDistance", focalDistance);
    fields.add("height", height);

    setDefaultView(position, orientation, focalDistance);
    height.value = 2.0f;
}

QvOrthographicCamera::~QvOrthographicCamera() {}

QvPerspectiveCamera::QvPerspectiveCamera() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("position", position);
    fields.add("orientation", orientation);
    fields.add("focalDistance", focalDistance);
    fields.add("heightAngle", heightAngle);

    setDefaultView(position, orientation, focalDistance);
    // Replaces the 0 that the float field starts with.
    heightAngle.value = qvQuarterPi;
}

QvPerspectiveCamera::~QvPerspectiveCamera() {}
