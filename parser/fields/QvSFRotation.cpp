/*
 * Reads four floats, the angle last. The initial axis is all zeros until a node sets it.
 */
#include "QvSFRotation.h"

#include "QvInput.h"

QvSFRotation::QvSFRotation() : axis(), angle(0) {}

QvSFRotation::~QvSFRotation() = default;

int QvSFRotation::readValue(QvInput *in) {
    if (!in) return 0;
    return in->read(axis[0]) && in->read(axis[1]) && in->read(axis[2]) && in->read(angle);
}
