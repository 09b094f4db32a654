/*
 * Registers a box's three sizes and defaults each to 2, so a cube without fields has equal sides.
 */
#include "QvCube.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvCube)

QvCube::QvCube() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("width", width);
    fields.add("height", height);
    fields.add("depth", depth);

    width.value = 2.0f;
    height.value = 2.0f;
    depth.value = 2.0f;
}

QvCube::~QvCube() {}
