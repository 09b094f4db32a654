/*
 * Registers the string field and defaults it to a visible "undefined" text.
 */
#include "QvInfo.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvInfo)

QvInfo::QvInfo() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("string", string);

    string.value = "<Undefined info>";
}

QvInfo::~QvInfo() {}
