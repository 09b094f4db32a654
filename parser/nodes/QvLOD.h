/*
 * Declares a group with a list of ranges and a center.
 */
#ifndef QV_LOD_H
#define QV_LOD_H

#include "QvGroup.h"
#include "QvMFFloat.h"
#include "QvSFVec3f.h"

class QvLOD : public QvGroup {
    QV_NODE_CLASS_MEMBERS(QvLOD)

    QvMFFloat range;
    QvSFVec3f center;
};

#endif
