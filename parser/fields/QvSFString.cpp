/*
 * Reads one string token into value, with no checks of its own.
 */
#include "QvSFString.h"

#include "QvInput.h"

QvSFString::QvSFString() {}

QvSFString::~QvSFString() = default;

int QvSFString::readValue(QvInput *in) {
    if (!in) return 0;
    return in->read(value);
}
