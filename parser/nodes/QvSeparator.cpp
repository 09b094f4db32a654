/*
 * Registers the culling field with AUTO as its default; reading the children is left to QvGroup.
 */
#include "QvSeparator.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvSeparator)

QvSeparator::QvSeparator() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("renderCulling", renderCulling);

    renderCulling.value = AUTO;

    // The numbers, not the order of these calls, must match the header's CullEnabled.
    fields.addEnumValue("CullEnabled", "ON", 1);
    fields.addEnumValue("CullEnabled", "OFF", 0);
    fields.addEnumValue("CullEnabled", "AUTO", 2);
    fields.attachEnumTable("CullEnabled", renderCulling);
}

QvSeparator::~QvSeparator() {}
