/*
 * Registers the light's four fields in the class table, then sets the defaults: on, full
 * intensity, white, placed at z = 1.
 */
#include "QvPointLight.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvPointLight)

QvPointLight::QvPointLight() {
    // Has to run first, because its result goes into each registerField call below.
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "on", on);
    registerField(classFieldTable, first, "intensity", intensity);
    registerField(classFieldTable, first, "color", color);
    registerField(classFieldTable, first, "location", location);

    on.value = 1;
    intensity.value = 1.0f;
    color.value[0] = 1.0f;
    color.value[1] = 1.0f;
    color.value[2] = 1.0f;
    location.value[0] = 0.0f;
    location.value[1] = 0.0f;
    location.value[2] = 1.0f;
}

QvPointLight::~QvPointLight() {}
