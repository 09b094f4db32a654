#include "QvSwitch.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvSwitch)

QvSwitch::QvSwitch() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "whichChild", whichChild);

    whichChild.value = -1;
}

QvSwitch::~QvSwitch() {}
