#include "QvTextureCoordinate2.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvTextureCoordinate2)

QvTextureCoordinate2::QvTextureCoordinate2() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "point", point);

    point.values[0][0] = 0.0f;
    point.values[0][1] = 0.0f;
}

QvTextureCoordinate2::~QvTextureCoordinate2() {}
