/*
 * Registers the anchor's three fields and the names its map field accepts.
 */
#include "QvWWWAnchor.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvWWWAnchor)

QvWWWAnchor::QvWWWAnchor() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("name", name);
    fields.add("description", description);
    fields.add("map", map);

    map.value = NONE;

    // These numbers must match the Map enum, from which map.value is set.
    fields.addEnumValue("Map", "NONE", 0);
    fields.addEnumValue("Map", "POINT", 1);
    fields.attachEnumTable("Map", map);
}

QvWWWAnchor::~QvWWWAnchor() {}
