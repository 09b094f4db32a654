/*
 * Reads sixteen floats; the fifth goes to value[1][0]. The initial matrix is all zeros, not
 * identity.
 */
#include "QvSFMatrix.h"

#include "QvInput.h"

QvSFMatrix::QvSFMatrix() : value() {}

QvSFMatrix::~QvSFMatrix() = default;

int QvSFMatrix::readValue(QvInput *in) {
    if (!in) return 0;
    for (auto &row : value)
        for (float &element : row)
            if (!in->read(element)) return 0;
    return 1;
}
