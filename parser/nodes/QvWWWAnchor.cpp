#include "QvWWWAnchor.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvWWWAnchor)

QvWWWAnchor::QvWWWAnchor() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "name", name);
    registerField(classFieldTable, first, "description", description);
    registerField(classFieldTable, first, "map", map);

    map.value = NONE;

    if (first) {
        classFieldTable->addEnumValue("Map", "NONE", 0);
        classFieldTable->addEnumValue("Map", "POINT", 1);
    }
    attachEnumTable(classFieldTable, "Map", map);
}

QvWWWAnchor::~QvWWWAnchor() {}
