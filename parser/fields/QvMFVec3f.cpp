/*
 * Keeps a list of float triples in one block, read through readList.
 */
#include "QvMFVec3f.h"

#include "QvInput.h"
#include "QvMFStorage.h"
#include "QvMFieldList.h"

QvMFVec3f::QvMFVec3f() : values(nullptr) {
    // One zeroed value; the node sets its default.
    qvResizePlainValues(values, capacity, num, 1, GROWTH_FLOOR);
}

QvMFVec3f::~QvMFVec3f() { std::free(values); }

int QvMFVec3f::readValue(QvInput *in) { return readList(*this, in); }

// Growth may move the block, so a pointer taken from values earlier must not be used afterwards.
void QvMFVec3f::resizeValues(int n) { qvResizePlainValues(values, capacity, num, n, GROWTH_FLOOR); }

int QvMFVec3f::readValueAt(QvInput *in, int index) {
    if (!in || index < 0 || index >= num) return 0;
    float *value = values[index];
    return in->read(value[0]) && in->read(value[1]) && in->read(value[2]);
}
