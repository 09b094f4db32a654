/*
 * Declares a node holding a list of normal vectors.
 */
#ifndef QV_NORMAL_H
#define QV_NORMAL_H

#include "QvMFVec3f.h"
#include "QvNodeClass.h"

class QvNormal : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvNormal)

    QvMFVec3f vector;
};

#endif
