#include "QvNormalBinding.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvNormalBinding)

QvNormalBinding::QvNormalBinding() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "value", value);

    value.value = DEFAULT;

    if (first) {
        classFieldTable->addEnumValue("Binding", "DEFAULT", 0);
        classFieldTable->addEnumValue("Binding", "OVERALL", 1);
        classFieldTable->addEnumValue("Binding", "PER_PART", 2);
        classFieldTable->addEnumValue("Binding", "PER_PART_INDEXED", 3);
        classFieldTable->addEnumValue("Binding", "PER_FACE", 4);
        classFieldTable->addEnumValue("Binding", "PER_FACE_INDEXED", 5);
        classFieldTable->addEnumValue("Binding", "PER_VERTEX", 6);
        classFieldTable->addEnumValue("Binding", "PER_VERTEX_INDEXED", 7);
    }
    attachEnumTable(classFieldTable, "Binding", value);
}

QvNormalBinding::~QvNormalBinding() {}
