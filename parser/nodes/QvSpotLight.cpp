/*
 * Registers the light's seven fields in the class table, then sets the defaults: on, full
 * intensity, white, placed at z = 1 and aimed along -z, with no drop-off.
 */
#include "QvSpotLight.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvSpotLight)

namespace {
// The float nearest to pi / 4 (bits 0x3F490FDB).
const float quarterPi = 0.785398163397448f;
}  // namespace

QvSpotLight::QvSpotLight() {
    // Has to run first, because its result goes into each registerField call below.
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "on", on);
    registerField(classFieldTable, first, "intensity", intensity);
    registerField(classFieldTable, first, "color", color);
    registerField(classFieldTable, first, "location", location);
    registerField(classFieldTable, first, "direction", direction);
    registerField(classFieldTable, first, "dropOffRate", dropOffRate);
    registerField(classFieldTable, first, "cutOffAngle", cutOffAngle);

    on.value = 1;
    intensity.value = 1.0f;
    color.value[0] = 1.0f;
    color.value[1] = 1.0f;
    color.value[2] = 1.0f;
    location.value[0] = 0.0f;
    location.value[1] = 0.0f;
    location.value[2] = 1.0f;
    // From the default location at z = 1, this aims the light at the origin.
    direction.value[0] = 0.0f;
    direction.value[1] = 0.0f;
    direction.value[2] = -1.0f;
    dropOffRate.value = 0.0f;
    // In radians, so the default is 45 degrees.
    cutOffAngle.value = quarterPi;
}

QvSpotLight::~QvSpotLight() {}
