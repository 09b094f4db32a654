/*
 * Declares a camera whose view volume is sized by an angle, so it grows with distance.
 */
#ifndef QV_PERSPECTIVE_CAMERA_H
#define QV_PERSPECTIVE_CAMERA_H

#include "QvNodeClass.h"
#include "QvSFFloat.h"
#include "QvSFRotation.h"
#include "QvSFVec3f.h"

class QvPerspectiveCamera : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvPerspectiveCamera)

    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    QvSFFloat heightAngle;
};

#endif
