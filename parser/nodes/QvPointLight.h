/*
 * Declares a light placed by its location which, unlike the spot light, has no direction.
 */
#ifndef QV_POINT_LIGHT_H
#define QV_POINT_LIGHT_H

#include "QvNodeClass.h"
#include "QvSFBool.h"
#include "QvSFColor.h"
#include "QvSFFloat.h"
#include "QvSFVec3f.h"

class QvPointLight : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvPointLight)

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f location;
};

#endif
