/*
 * A group node with a name, a description and a choice between NONE and POINT.
 */
#ifndef QV_WWW_ANCHOR_H
#define QV_WWW_ANCHOR_H

#include "QvGroup.h"
#include "QvSFEnum.h"
#include "QvSFString.h"

class QvWWWAnchor : public QvGroup {
    QV_NODE_CLASS_MEMBERS(QvWWWAnchor)

    enum Map { NONE = 0, POINT = 1 };

    QvSFString name;
    QvSFString description;
    QvSFEnum map;
};

#endif
