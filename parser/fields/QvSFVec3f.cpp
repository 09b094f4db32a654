/*
 * Reads three floats in order; a failure skips the ones after it.
 */
#include "QvSFVec3f.h"

#include "QvInput.h"

QvSFVec3f::QvSFVec3f() : value() {}

QvSFVec3f::~QvSFVec3f() = default;

int QvSFVec3f::readValue(QvInput *in) {
    if (!in) return 0;
    return in->read(value[0]) && in->read(value[1]) && in->read(value[2]);
}
