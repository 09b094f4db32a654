/*
 * Registers the scale factors and defaults them to 1, which leaves sizes unchanged on each axis.
 */
#include "QvScale.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvScale)

QvScale::QvScale() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("scaleFactor", scaleFactor);

    scaleFactor.value[0] = 1.0f;
    scaleFactor.value[1] = 1.0f;
    scaleFactor.value[2] = 1.0f;
}

QvScale::~QvScale() {}
