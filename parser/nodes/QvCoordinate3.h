#ifndef QV_COORDINATE3_H
#define QV_COORDINATE3_H

#include "QvNodeClass.h"
#include "QvMFVec3f.h"

class QvCoordinate3 : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvCoordinate3)

    QvMFVec3f point;
};

#endif
