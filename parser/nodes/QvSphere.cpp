/*
 * Registers the radius and defaults it to 1, giving a unit sphere.
 */
#include "QvSphere.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvSphere)

QvSphere::QvSphere() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("radius", radius);

    radius.value = 1.0f;
}

QvSphere::~QvSphere() {}
