/*
 * Registers the rotation field and defaults it to no rotation.
 */
#include "QvRotation.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvRotation)

QvRotation::QvRotation() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("rotation", rotation);

    rotation.axis[0] = 0.0f;
    rotation.axis[1] = 0.0f;
    rotation.axis[2] = 1.0f;
    // Angle 0 turns nothing, whatever the axis.
    rotation.angle = 0.0f;
}

QvRotation::~QvRotation() {}
