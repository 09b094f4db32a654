#include "QvMaterial.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvMaterial)

QvMaterial::QvMaterial() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "ambientColor", ambientColor);
    registerField(classFieldTable, first, "diffuseColor", diffuseColor);
    registerField(classFieldTable, first, "specularColor", specularColor);
    registerField(classFieldTable, first, "emissiveColor", emissiveColor);
    registerField(classFieldTable, first, "shininess", shininess);
    registerField(classFieldTable, first, "transparency", transparency);

    ambientColor.values[0][0] = 0.2f;
    ambientColor.values[0][1] = 0.2f;
    ambientColor.values[0][2] = 0.2f;
    diffuseColor.values[0][0] = 0.8f;
    diffuseColor.values[0][1] = 0.8f;
    diffuseColor.values[0][2] = 0.8f;
    specularColor.values[0][0] = 0.0f;
    specularColor.values[0][1] = 0.0f;
    specularColor.values[0][2] = 0.0f;
    emissiveColor.values[0][0] = 0.0f;
    emissiveColor.values[0][1] = 0.0f;
    emissiveColor.values[0][2] = 0.0f;
    shininess.values[0] = 0.2f;
    transparency.values[0] = 0.0f;
}

QvMaterial::~QvMaterial() {}
