/*
 * Reads one float straight into value, which starts at 0.
 */
#include "QvSFFloat.h"

#include "QvInput.h"

QvSFFloat::QvSFFloat() : value(0) {}

QvSFFloat::~QvSFFloat() = default;

int QvSFFloat::readValue(QvInput *in) {
    if (!in) return 0;
    return in->read(value);
}
