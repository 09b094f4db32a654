/*
 * Declares a material node whose properties are lists, so one node can hold several materials.
 */
#ifndef QV_MATERIAL_H
#define QV_MATERIAL_H

#include "QvMFColor.h"
#include "QvMFFloat.h"
#include "QvNodeClass.h"

class QvMaterial : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvMaterial)

    QvMFColor ambientColor;
    QvMFColor diffuseColor;
    QvMFColor specularColor;
    QvMFColor emissiveColor;
    QvMFFloat shininess;
    QvMFFloat transparency;
};

#endif
