/*
 * Registers a material's four color lists and two number lists, then writes a default into the
 * first entry of each. With no fields given, the material is light grey with a weak ambient color,
 * no specular or emissive color, and no transparency.
 */
#include "QvMaterial.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvMaterial)

QvMaterial::QvMaterial() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("ambientColor", ambientColor);
    fields.add("diffuseColor", diffuseColor);
    fields.add("specularColor", specularColor);
    fields.add("emissiveColor", emissiveColor);
    fields.add("shininess", shininess);
    fields.add("transparency", transparency);

    // The first index picks the list entry and the second the color component.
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
