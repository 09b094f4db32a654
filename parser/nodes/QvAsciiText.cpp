#include "QvAsciiText.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvAsciiText)

QvAsciiText::QvAsciiText() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "string", string);
    registerField(classFieldTable, first, "spacing", spacing);
    registerField(classFieldTable, first, "justification", justification);
    registerField(classFieldTable, first, "width", width);

    spacing.value = 1.0f;
    justification.value = LEFT;
    width.values[0] = 0.0f;

    if (first) {
        classFieldTable->addEnumValue("Justification", "LEFT", 0);
        classFieldTable->addEnumValue("Justification", "CENTER", 1);
        classFieldTable->addEnumValue("Justification", "RIGHT", 2);
    }
    attachEnumTable(classFieldTable, "Justification", justification);
}

QvAsciiText::~QvAsciiText() {}
