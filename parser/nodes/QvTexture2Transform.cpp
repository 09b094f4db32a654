#include "QvTexture2Transform.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvTexture2Transform)

QvTexture2Transform::QvTexture2Transform() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "translation", translation);
    registerField(classFieldTable, first, "rotation", rotation);
    registerField(classFieldTable, first, "scaleFactor", scaleFactor);
    registerField(classFieldTable, first, "center", center);

    translation.value[0] = 0.0f;
    translation.value[1] = 0.0f;
    rotation.value = 0.0f;
    scaleFactor.value[0] = 1.0f;
    scaleFactor.value[1] = 1.0f;
    center.value[0] = 0.0f;
    center.value[1] = 0.0f;
}

QvTexture2Transform::~QvTexture2Transform() {}
