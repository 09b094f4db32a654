#include "QvTransform.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvTransform)

QvTransform::QvTransform() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "translation", translation);
    registerField(classFieldTable, first, "rotation", rotation);
    registerField(classFieldTable, first, "scaleFactor", scaleFactor);
    registerField(classFieldTable, first, "scaleOrientation", scaleOrientation);
    registerField(classFieldTable, first, "center", center);

    translation.value[0] = 0.0f;
    translation.value[1] = 0.0f;
    translation.value[2] = 0.0f;
    rotation.axis[0] = 0.0f;
    rotation.axis[1] = 0.0f;
    rotation.axis[2] = 1.0f;
    rotation.angle = 0.0f;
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
