/*
 * Declares a sphere node described by its radius alone.
 */
#ifndef QV_SPHERE_H
#define QV_SPHERE_H

#include "QvNodeClass.h"
#include "QvSFFloat.h"

class QvSphere : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvSphere)

    QvSFFloat radius;
};

#endif
