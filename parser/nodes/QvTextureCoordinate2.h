/*
 * A node whose one declared field is a list of 2D points.
 */
#ifndef QV_TEXTURE_COORDINATE2_H
#define QV_TEXTURE_COORDINATE2_H

#include "QvMFVec2f.h"
#include "QvNodeClass.h"

class QvTextureCoordinate2 : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvTextureCoordinate2)

    QvMFVec2f point;
};

#endif
