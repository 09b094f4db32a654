/*
 * Declares a camera whose view volume is sized by a height, not by an angle.
 */
#ifndef QV_ORTHOGRAPHIC_CAMERA_H
#define QV_ORTHOGRAPHIC_CAMERA_H

#include "QvNodeClass.h"
#include "QvSFFloat.h"
#include "QvSFRotation.h"
#include "QvSFVec3f.h"

class QvOrthographicCamera : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvOrthographicCamera)

    QvSFVec3f position;
    QvSFRotation orientation;
    QvSFFloat focalDistance;
    QvSFFloat height;
};

#endif
