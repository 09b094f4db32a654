/*
 * Declares a node with a scale factor for each axis.
 */
#ifndef QV_SCALE_H
#define QV_SCALE_H

#include "QvNodeClass.h"
#include "QvSFVec3f.h"

class QvScale : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvScale)

    QvSFVec3f scaleFactor;
};

#endif
