/*
 * Registers range and center and sets their defaults to zero; reading the children is left to
 * QvGroup.
 */
#include "QvLOD.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvLOD)

QvLOD::QvLOD() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("range", range);
    fields.add("center", center);

    range.values[0] = 0.0f;
    center.value[0] = 0.0f;
    center.value[1] = 0.0f;
    center.value[2] = 0.0f;
}

QvLOD::~QvLOD() {}
