/*
 * A node that holds a 2D translation, scale factor and center together with a single-number
 * rotation.
 */
#ifndef QV_TEXTURE2_TRANSFORM_H
#define QV_TEXTURE2_TRANSFORM_H

#include "QvNodeClass.h"
#include "QvSFFloat.h"
#include "QvSFVec2f.h"

class QvTexture2Transform : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvTexture2Transform)

    QvSFVec2f translation;
    QvSFFloat rotation;
    QvSFVec2f scaleFactor;
    QvSFVec2f center;
};

#endif
