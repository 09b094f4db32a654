/*
 * Adds no fields of its own; the constructor still sets up the registration for this class.
 */
#include "QvTransformSeparator.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvTransformSeparator)

QvTransformSeparator::QvTransformSeparator() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
}

QvTransformSeparator::~QvTransformSeparator() {}
