/*
 * Declares a node holding one rotation as axis and angle.
 */
#ifndef QV_ROTATION_H
#define QV_ROTATION_H

#include "QvNodeClass.h"
#include "QvSFRotation.h"

class QvRotation : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvRotation)

    QvSFRotation rotation;
};

#endif
