/*
 * Reads two floats in order; a failed first skips the second.
 */
#include "QvSFVec2f.h"

#include "QvInput.h"

QvSFVec2f::QvSFVec2f() : value() {}

QvSFVec2f::~QvSFVec2f() = default;

int QvSFVec2f::readValue(QvInput *in) {
    if (!in) return 0;
    return in->read(value[0]) && in->read(value[1]);
}
