#include "QvLOD.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvLOD)

QvLOD::QvLOD() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "range", range);
    registerField(classFieldTable, first, "center", center);

    range.values[0] = 0.0f;
    center.value[0] = 0.0f;
    center.value[1] = 0.0f;
    center.value[2] = 0.0f;
}

QvLOD::~QvLOD() {}
