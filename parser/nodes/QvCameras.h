#ifndef QV_CAMERAS_H
#define QV_CAMERAS_H

#include "QvNodeClass.h"
#include "QvSFFloat.h"
#include "QvSFRotation.h"
#include "QvSFVec3f.h"

// The two camera node types. They share the view placement (position,
// orientation, focal distance) and differ in how the view volume is sized.

class QvOrthographicCamera : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvOrthographicCamera)

    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    QvSFFloat height;
};

class QvPerspectiveCamera : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvPerspectiveCamera)

    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    QvSFFloat heightAngle;
};

#endif
