/*
 * Registers the binding field with DEFAULT as its value.
 */
#include "QvNormalBinding.h"

#include "QvBindingEnum.h"

QV_NODE_CLASS_DATA(QvNormalBinding)

QvNormalBinding::QvNormalBinding() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "value", value);

    value.value = DEFAULT;

    // The table belongs to the class, so the names are added once, while each instance attaches
    // its own field.
    if (first) qvAddBindingEnumValues(classFieldTable);
    attachEnumTable(classFieldTable, "Binding", value);
}

QvNormalBinding::~QvNormalBinding() {}
