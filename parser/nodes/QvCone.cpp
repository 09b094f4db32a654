#include "QvCone.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvCone)

QvCone::QvCone() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "parts", parts);
    registerField(classFieldTable, first, "bottomRadius", bottomRadius);
    registerField(classFieldTable, first, "height", height);

    parts.value = ALL;
    bottomRadius.value = 1.0f;
    height.value = 2.0f;

    if (first) {
        classFieldTable->addEnumValue("Part", "SIDES", 1);
        classFieldTable->addEnumValue("Part", "BOTTOM", 2);
        classFieldTable->addEnumValue("Part", "ALL", 3);
    }
    attachEnumTable(classFieldTable, "Part", parts);
}

QvCone::~QvCone() {}
