#include "QvInfo.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvInfo)

QvInfo::QvInfo() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "string", string);

    string.value = "<Undefined info>";
}

QvInfo::~QvInfo() {}
