/*
 * Keeps a list of floats in one block, read through readList.
 */
#include "QvMFFloat.h"

#include "QvInput.h"
#include "QvMFStorage.h"
#include "QvMFieldList.h"

QvMFFloat::QvMFFloat() : values(nullptr) {
    // One zeroed value; the node sets its default.
    qvResizePlainValues(values, capacity, num, 1, GROWTH_FLOOR);
}

QvMFFloat::~QvMFFloat() { std::free(values); }

int QvMFFloat::readValue(QvInput *in) { return readList(*this, in); }

// From the constructor's single slot, a resize to 2 makes room for 128: the floor of 64, doubled.
void QvMFFloat::resizeValues(int n) { qvResizePlainValues(values, capacity, num, n, GROWTH_FLOOR); }

int QvMFFloat::readValueAt(QvInput *in, int index) {
    if (!in || index < 0 || index >= num) return 0;
    return in->read(values[index]);
}
