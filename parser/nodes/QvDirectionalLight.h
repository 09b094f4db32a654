/*
 * Declares a light that has a direction but no location, so its position cannot be set.
 */
#ifndef QV_DIRECTIONAL_LIGHT_H
#define QV_DIRECTIONAL_LIGHT_H

#include "QvNodeClass.h"
#include "QvSFBool.h"
#include "QvSFColor.h"
#include "QvSFFloat.h"
#include "QvSFVec3f.h"

class QvDirectionalLight : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvDirectionalLight)

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f direction;
};

#endif
