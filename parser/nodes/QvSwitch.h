/*
 * Declares a group with a number for choosing among its children.
 */
#ifndef QV_SWITCH_H
#define QV_SWITCH_H

#include "QvGroup.h"
#include "QvSFLong.h"

class QvSwitch : public QvGroup {
    QV_NODE_CLASS_MEMBERS(QvSwitch)

    QvSFLong whichChild;
};

#endif
