/*
 * Registers the four parts of a 2D texture transform and sets defaults that change nothing.
 */
#include "QvTexture2Transform.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvTexture2Transform)

QvTexture2Transform::QvTexture2Transform() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("translation", translation);
    fields.add("rotation", rotation);
    fields.add("scaleFactor", scaleFactor);
    fields.add("center", center);

    translation.value[0] = 0.0f;
    translation.value[1] = 0.0f;
    // A single angle is enough in two dimensions, so no axis is stored.
    rotation.value = 0.0f;
    // The neutral scale is 1; 0 would collapse the coordinates.
    scaleFactor.value[0] = 1.0f;
    scaleFactor.value[1] = 1.0f;
    center.value[0] = 0.0f;
    center.value[1] = 0.0f;
}

QvTexture2Transform::~QvTexture2Transform() {}
