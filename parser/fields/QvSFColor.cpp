/*
 * Reads three floats in order, stopping at the first one that fails.
 */
#include "QvSFColor.h"

#include "QvInput.h"

QvSFColor::QvSFColor() : value() {}

QvSFColor::~QvSFColor() = default;

int QvSFColor::readValue(QvInput *in) {
    if (!in) return 0;
    return in->read(value[0]) && in->read(value[1]) && in->read(value[2]);
}
