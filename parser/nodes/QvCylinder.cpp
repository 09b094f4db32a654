/*
 * Registers a cylinder's fields and defaults them to all parts, radius 1 and height 2.
 */
#include "QvCylinder.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvCylinder)

QvCylinder::QvCylinder() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("parts", parts);
    fields.add("radius", radius);
    fields.add("height", height);

    parts.value = ALL;
    radius.value = 1.0f;
    height.value = 2.0f;

    // Must agree with the header's Part enum; ALL is the three bits together, 1 + 2 + 4 = 7.
    fields.addEnumValue("Part", "SIDES", 1);
    fields.addEnumValue("Part", "TOP", 2);
    fields.addEnumValue("Part", "BOTTOM", 4);
    fields.addEnumValue("Part", "ALL", 7);
    fields.attachEnumTable("Part", parts);
}

QvCylinder::~QvCylinder() {}
