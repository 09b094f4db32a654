/*
 * Declares a box node sized separately in width, height and depth.
 */
#ifndef QV_CUBE_H
#define QV_CUBE_H

#include "QvNodeClass.h"
#include "QvSFFloat.h"

class QvCube : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvCube)

    QvSFFloat width;
    QvSFFloat height;
    QvSFFloat depth;
};

#endif
