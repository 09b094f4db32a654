/*
 * Declares a light with both a location and a direction, plus two values that shape its cone.
 */
#ifndef QV_SPOT_LIGHT_H
#define QV_SPOT_LIGHT_H

#include "QvNodeClass.h"
#include "QvSFBool.h"
#include "QvSFColor.h"
#include "QvSFFloat.h"
#include "QvSFVec3f.h"

class QvSpotLight : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvSpotLight)

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f location;
    QvSFVec3f direction;
    QvSFFloat dropOffRate;
    QvSFFloat cutOffAngle;
};

#endif
