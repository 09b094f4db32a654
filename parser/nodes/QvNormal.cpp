/*
 * Registers the normal list and sets its first entry to the unit vector along +z.
 */
#include "QvNormal.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvNormal)

QvNormal::QvNormal() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("vector", vector);

    vector.values[0][0] = 0.0f;
    vector.values[0][1] = 0.0f;
    vector.values[0][2] = 1.0f;
}

QvNormal::~QvNormal() {}
