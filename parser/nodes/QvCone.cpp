/*
 * Registers a cone's fields under the names used in files and defaults them to all parts, radius 1
 * and height 2.
 */
#include "QvCone.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvCone)

QvCone::QvCone() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("parts", parts);
    fields.add("bottomRadius", bottomRadius);
    fields.add("height", height);

    parts.value = ALL;
    bottomRadius.value = 1.0f;
    height.value = 2.0f;

    // These numbers repeat the header's Part enum, so both must change together.
    fields.addEnumValue("Part", "SIDES", 1);
    fields.addEnumValue("Part", "BOTTOM", 2);
    fields.addEnumValue("Part", "ALL", 3);
    fields.attachEnumTable("Part", parts);
}

QvCone::~QvCone() {}
