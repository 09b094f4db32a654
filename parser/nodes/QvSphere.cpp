#include "QvSphere.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvSphere)

QvSphere::QvSphere() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "radius", radius);

    radius.value = 1.0f;
}

QvSphere::~QvSphere() {}
