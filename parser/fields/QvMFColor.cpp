/*
 * Keeps a list of colours as float triples in one block, read through readList.
 */
#include "QvMFColor.h"

#include "QvInput.h"
#include "QvMFStorage.h"
#include "QvMFieldList.h"

QvMFColor::QvMFColor() : values(nullptr) {
    // One zeroed value; the node sets its default.
    qvResizePlainValues(values, capacity, num, 1, GROWTH_FLOOR);
}

QvMFColor::~QvMFColor() { std::free(values); }

int QvMFColor::readValue(QvInput *in) { return readList(*this, in); }

// When memory runs out num stays as it was, so readValueAt refuses the new index.
void QvMFColor::resizeValues(int n) { qvResizePlainValues(values, capacity, num, n, GROWTH_FLOOR); }

int QvMFColor::readValueAt(QvInput *in, int index) {
    if (!in || index < 0 || index >= num) return 0;
    float *value = values[index];
    return in->read(value[0]) && in->read(value[1]) && in->read(value[2]);
}
