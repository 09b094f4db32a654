/*
 * Registers whichChild; reading the children is left to QvGroup.
 */
#include "QvSwitch.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvSwitch)

QvSwitch::QvSwitch() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("whichChild", whichChild);

    // Not a valid child index.
    whichChild.value = -1;
}

QvSwitch::~QvSwitch() {}
