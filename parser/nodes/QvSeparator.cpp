#include "QvSeparator.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvSeparator)

QvSeparator::QvSeparator() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "renderCulling", renderCulling);

    renderCulling.value = AUTO;

    if (first) {
        classFieldTable->addEnumValue("CullEnabled", "ON", 1);
        classFieldTable->addEnumValue("CullEnabled", "OFF", 0);
        classFieldTable->addEnumValue("CullEnabled", "AUTO", 2);
    }
    attachEnumTable(classFieldTable, "CullEnabled", renderCulling);
}

QvSeparator::~QvSeparator() {}
