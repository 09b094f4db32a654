#ifndef QV_NORMAL_H
#define QV_NORMAL_H

#include "QvNodeClass.h"
#include "QvMFVec3f.h"

class QvNormal : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvNormal)

    QvMFVec3f vector;
};

#endif
