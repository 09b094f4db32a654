#include "QvNormal.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvNormal)

QvNormal::QvNormal() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "vector", vector);

    vector.values[0][0] = 0.0f;
    vector.values[0][1] = 0.0f;
    vector.values[0][2] = 1.0f;
}

QvNormal::~QvNormal() {}
