/*
 * Builds the three light nodes. Each constructor registers its fields in its own class table, then
 * takes the on, intensity and color defaults from one helper and fills its vectors through
 * another. The placement defaults agree: lights with a location start at z = 1, and those with a
 * direction aim along -z.
 */
#include "QvLights.h"

#include "QvFieldRegistration.h"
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

// Serves positions and directions alike, so it stores the components as given and does not
// normalize them.
void setVector(QvSFVec3f &field, float x, float y, float z) {
    field.value[0] = x;
    field.value[1] = y;
    field.value[2] = z;
}

}  // namespace

QvDirectionalLight::QvDirectionalLight() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("on", on);
    fields.add("intensity", intensity);
    fields.add("color", color);
    fields.add("direction", direction);

    setDefaultLight(on, intensity, color);
    setVector(direction, 0.0f, 0.0f, -1.0f);
}

QvDirectionalLight::~QvDirectionalLight() {}

QvPointLight::QvPointLight() {
    // The table and flag are static members of this class, so the light types do not share
    // registrations.
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("on", on);
    fields.add("intensity", intensity);
    fields.add("color", color);
    fields.add("location", location);

    setDefaultLight(on, intensity, color);
    setVector(location, 0.0f, 0.0f, 1.0f);
}

QvPointLight::~QvPointLight() {}

QvSpotLight::QvSpotLight() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("on", on);
    fields.add("intensity", intensity);
    fields.add("color", color);
    fields.add("location", location);
    fields.add("direction", direction);
    fields.add("dropOffRate", dropOffRate);
    fields.add("cutOffAngle", cutOffAngle);

    setDefaultLight(on, intensity, color);
    setVector(location, 0.0f, 0.0f, 1.0f);
    setVector(direction, 0.0f, 0.0f, -1.0f);
    dropOffRate.value = 0.0f;
    // An angle in radians; pi / 4 is 45 degrees.
    cutOffAngle.value = qvQuarterPi;
}

QvSpotLight::~QvSpotLight() {}
