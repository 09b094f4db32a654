#include "QvScale.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvScale)

QvScale::QvScale() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "scaleFactor", scaleFactor);

    scaleFactor.value[0] = 1.0f;
    scaleFactor.value[1] = 1.0f;
    scaleFactor.value[2] = 1.0f;
}

QvScale::~QvScale() {}
