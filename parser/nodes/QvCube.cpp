#include "QvCube.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvCube)

QvCube::QvCube() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "width", width);
    registerField(classFieldTable, first, "height", height);
    registerField(classFieldTable, first, "depth", depth);

    width.value = 2.0f;
    height.value = 2.0f;
    depth.value = 2.0f;
}

QvCube::~QvCube() {}
