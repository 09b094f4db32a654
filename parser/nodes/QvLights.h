#ifndef QV_LIGHTS_H
#define QV_LIGHTS_H

#include "QvNodeClass.h"
#include "QvSFBool.h"
#include "QvSFColor.h"
#include "QvSFFloat.h"
#include "QvSFVec3f.h"

// The three light node types. Each starts with the switch, intensity and
// colour every light has, then places itself by location, direction or both.

class QvDirectionalLight : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvDirectionalLight)

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f direction;
};

class QvPointLight : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvPointLight)

    QvSFBool on;
    QvSFFloat intensity;
    QvSFColor color;
    QvSFVec3f location;
};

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
