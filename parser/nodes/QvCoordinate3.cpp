#include "QvCoordinate3.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvCoordinate3)

QvCoordinate3::QvCoordinate3() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "point", point);

    point.values[0][0] = 0.0f;
    point.values[0][1] = 0.0f;
    point.values[0][2] = 0.0f;
}

QvCoordinate3::~QvCoordinate3() {}
