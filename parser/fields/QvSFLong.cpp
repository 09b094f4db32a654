/*
 * Reads one integer within the range of an int.
 */
#include "QvSFLong.h"

#include <climits>

#include "QvInput.h"

QvSFLong::QvSFLong() : value(0) {}

QvSFLong::~QvSFLong() = default;

int QvSFLong::readValue(QvInput *in) {
    if (!in) return 0;
    // Preset so that a successful read that stores nothing keeps the old value.
    long number = value;
    if (!in->readFieldInteger(number, INT_MIN, INT_MAX)) return 0;
    value = static_cast<int>(number);
    return 1;
}
