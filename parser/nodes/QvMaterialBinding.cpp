/*
 * Registers the binding field with DEFAULT as its value and connects it to the binding names.
 */
#include "QvMaterialBinding.h"

#include "QvBindingEnum.h"
#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvMaterialBinding)

QvMaterialBinding::QvMaterialBinding() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("value", value);

    value.value = DEFAULT;

    // QvNormalBinding takes its names from the same helper.
    qvAddBindingEnumValues(fields);
    fields.attachEnumTable("Binding", value);
}

QvMaterialBinding::~QvMaterialBinding() {}
