/*
 * Keeps a list of ints in one block, read through readList.
 */
#include "QvMFLong.h"

#include "QvInput.h"
#include "QvMFStorage.h"
#include "QvMFieldList.h"

QvMFLong::QvMFLong() : values(nullptr) {
    // One zeroed value; the node sets its default.
    qvResizePlainValues(values, capacity, num, 1, GROWTH_FLOOR);
}

QvMFLong::~QvMFLong() { std::free(values); }

int QvMFLong::readValue(QvInput *in) { return readList(*this, in); }

void QvMFLong::resizeValues(int n) { qvResizePlainValues(values, capacity, num, n, GROWTH_FLOOR); }

// Reads into a long first and stores only after success, so a failed read leaves the slot as it
// was.
int QvMFLong::readValueAt(QvInput *in, int index) {
    if (!in || index < 0 || index >= num) return 0;
    long number;
    if (!in->read(number)) return 0;
    values[index] = static_cast<int>(number);
    return 1;
}
