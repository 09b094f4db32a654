/*
 * Registers the five transform fields by name, then gives them defaults that together change
 * nothing.
 */
#include "QvTransform.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvTransform)

QvTransform::QvTransform() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("translation", translation);
    fields.add("rotation", rotation);
    fields.add("scaleFactor", scaleFactor);
    fields.add("scaleOrientation", scaleOrientation);
    fields.add("center", center);

    translation.value[0] = 0.0f;
    translation.value[1] = 0.0f;
    translation.value[2] = 0.0f;
    // With an angle of 0 the axis turns nothing, but it still gets unit length, along z.
    rotation.axis[0] = 0.0f;
    rotation.axis[1] = 0.0f;
    rotation.axis[2] = 1.0f;
    rotation.angle = 0.0f;
    // The neutral scale is 1; a 0 here would flatten the geometry.
    scaleFactor.value[0] = 1.0f;
    scaleFactor.value[1] = 1.0f;
    scaleFactor.value[2] = 1.0f;
    scaleOrientation.axis[0] = 0.0f;
    scaleOrientation.axis[1] = 0.0f;
    scaleOrientation.axis[2] = 1.0f;
    scaleOrientation.angle = 0.0f;
    center.value[0] = 0.0f;
    center.value[1] = 0.0f;
    center.value[2] = 0.0f;
}

QvTransform::~QvTransform() {}
