/*
 * A node that holds a 3D translation, rotation, scale and center, with a separate rotation for the
 * scale's axes.
 */
#ifndef QV_TRANSFORM_H
#define QV_TRANSFORM_H

#include "QvNodeClass.h"
#include "QvSFRotation.h"
#include "QvSFVec3f.h"

class QvTransform : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvTransform)

    QvSFVec3f translation;
    QvSFRotation rotation;
    QvSFVec3f scaleFactor;
    QvSFRotation scaleOrientation;
    QvSFVec3f center;
};

#endif
