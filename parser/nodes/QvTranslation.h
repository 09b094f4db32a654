/*
 * A node whose one declared field is a 3D translation.
 */
#ifndef QV_TRANSLATION_H
#define QV_TRANSLATION_H

#include "QvNodeClass.h"
#include "QvSFVec3f.h"

class QvTranslation : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvTranslation)

    QvSFVec3f translation;
};

#endif
