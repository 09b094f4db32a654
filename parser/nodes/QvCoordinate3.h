/*
 * Declares a node holding a list of 3D points.
 */
#ifndef QV_COORDINATE3_H
#define QV_COORDINATE3_H

#include "QvMFVec3f.h"
#include "QvNodeClass.h"

class QvCoordinate3 : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvCoordinate3)

    QvMFVec3f point;
};

#endif
