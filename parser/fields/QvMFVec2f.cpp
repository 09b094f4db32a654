/*
 * Keeps a list of float pairs in one block, read through readList.
 */
#include "QvMFVec2f.h"

#include "QvInput.h"
#include "QvMFStorage.h"
#include "QvMFieldList.h"

QvMFVec2f::QvMFVec2f() : values(nullptr) {
    // One zeroed value; the node sets its default.
    qvResizePlainValues(values, capacity, num, 1, GROWTH_FLOOR);
}

QvMFVec2f::~QvMFVec2f() { std::free(values); }

int QvMFVec2f::readValue(QvInput *in) { return readList(*this, in); }

// A count equal to the capacity already grows the block: with 128 slots, a resize to 128 gives
// 256.
void QvMFVec2f::resizeValues(int n) { qvResizePlainValues(values, capacity, num, n, GROWTH_FLOOR); }

int QvMFVec2f::readValueAt(QvInput *in, int index) {
    if (!in || index < 0 || index >= num) return 0;
    float *value = values[index];
    return in->read(value[0]) && in->read(value[1]);
}
