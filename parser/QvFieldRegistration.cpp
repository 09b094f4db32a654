#include "QvFieldRegistration.h"

#include "QvField.h"
#include "QvFieldTable.h"
#include "QvNode.h"
#include "QvSFEnum.h"

QvFieldRegistration::QvFieldRegistration(QvNode &registered, QvFieldTable *&table,
                                         bool &firstInstance)
    : node(registered) {
    if (!table)
        table = new QvFieldTable;
    else
        firstInstance = false;
    classTable = table;
    first = firstInstance;
    node.isBuiltIn = 1;
}

void QvFieldRegistration::add(const char *fieldName, QvField &field) {
    if (first) classTable->addField(&node, fieldName, &field);
    field.setOwner(&node);
}

void QvFieldRegistration::addEnumValue(const char *enumType, const char *valueName, int value) {
    if (first) classTable->addEnumValue(enumType, valueName, value);
}

void QvFieldRegistration::attachEnumTable(const char *enumType, QvSFEnum &field) {
    classTable->getEnumTable(enumType, field.enumCount, field.enumValues, field.enumNames);
}
