/*
 * Registers the node's four fields by name, then sets their defaults and the names the
 * justification field accepts.
 */
#include "QvAsciiText.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvAsciiText)

QvAsciiText::QvAsciiText() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("string", string);
    fields.add("spacing", spacing);
    fields.add("justification", justification);
    fields.add("width", width);

    spacing.value = 1.0f;
    justification.value = LEFT;
    // Relies on the field's constructor having made one value.
    width.values[0] = 0.0f;

    // These numbers must match the Justification enum, whose LEFT is the default above.
    fields.addEnumValue("Justification", "LEFT", 0);
    fields.addEnumValue("Justification", "CENTER", 1);
    fields.addEnumValue("Justification", "RIGHT", 2);
    fields.attachEnumTable("Justification", justification);
}

QvAsciiText::~QvAsciiText() {}
