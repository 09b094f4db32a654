#include "QvCylinder.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvCylinder)

QvCylinder::QvCylinder() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "parts", parts);
    registerField(classFieldTable, first, "radius", radius);
    registerField(classFieldTable, first, "height", height);

    parts.value = ALL;
    radius.value = 1.0f;
    height.value = 2.0f;

    if (first) {
        classFieldTable->addEnumValue("Part", "SIDES", 1);
        classFieldTable->addEnumValue("Part", "TOP", 2);
        classFieldTable->addEnumValue("Part", "BOTTOM", 4);
        classFieldTable->addEnumValue("Part", "ALL", 7);
    }
    attachEnumTable(classFieldTable, "Part", parts);
}

QvCylinder::~QvCylinder() {}
