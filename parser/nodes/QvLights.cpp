#include "QvLights.h"

#include "QvFieldTable.h"
#include "QvNodeDefaults.h"

QV_NODE_CLASS_DATA(QvDirectionalLight)
QV_NODE_CLASS_DATA(QvPointLight)
QV_NODE_CLASS_DATA(QvSpotLight)

namespace {

// Every light is on, at full intensity, and white by default.
void setDefaultLight(QvSFBool &on, QvSFFloat &intensity, QvSFColor &color) {
    on.value = 1;
    intensity.value = 1.0f;
    color.value[0] = 1.0f;
    color.value[1] = 1.0f;
    color.value[2] = 1.0f;
}

void setVector(QvSFVec3f &field, float x, float y, float z) {
    field.value[0] = x;
    field.value[1] = y;
    field.value[2] = z;
}

}  // namespace

QvDirectionalLight::QvDirectionalLight() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "on", on);
    registerField(classFieldTable, first, "intensity", intensity);
    registerField(classFieldTable, first, "color", color);
    registerField(classFieldTable, first, "direction", direction);

    setDefaultLight(on, intensity, color);
    setVector(direction, 0.0f, 0.0f, -1.0f);
}

QvDirectionalLight::~QvDirectionalLight() {}

QvPointLight::QvPointLight() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "on", on);
    registerField(classFieldTable, first, "intensity", intensity);
    registerField(classFieldTable, first, "color", color);
    registerField(classFieldTable, first, "location", location);

    setDefaultLight(on, intensity, color);
    setVector(location, 0.0f, 0.0f, 1.0f);
}

QvPointLight::~QvPointLight() {}

QvSpotLight::QvSpotLight() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "on", on);
    registerField(classFieldTable, first, "intensity", intensity);
    registerField(classFieldTable, first, "color", color);
    registerField(classFieldTable, first, "location", location);
    registerField(classFieldTable, first, "direction", direction);
    registerField(classFieldTable, first, "dropOffRate", dropOffRate);
    registerField(classFieldTable, first, "cutOffAngle", cutOffAngle);

    setDefaultLight(on, intensity, color);
    setVector(location, 0.0f, 0.0f, 1.0f);
    setVector(direction, 0.0f, 0.0f, -1.0f);
    dropOffRate.value = 0.0f;
    cutOffAngle.value = qvQuarterPi;
}

QvSpotLight::~QvSpotLight() {}
