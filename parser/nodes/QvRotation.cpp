#include "QvRotation.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvRotation)

QvRotation::QvRotation() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "rotation", rotation);

    rotation.axis[0] = 0.0f;
    rotation.axis[1] = 0.0f;
    rotation.axis[2] = 1.0f;
    rotation.angle = 0.0f;
}

QvRotation::~QvRotation() {}
