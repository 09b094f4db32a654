#ifndef QVMFFLOAT_H
#define QVMFFLOAT_H

#include "QvMField.h"

// MFFloat: a list of reals.
class QvMFFloat final : public QvMField {
public:
    QvMFFloat();
    ~QvMFFloat() override;
    int readValue(QvInput *in) override;
    void resizeValues(int n) override;
    int readValueAt(QvInput *in, int index) override;

    // The first capacity grown to when the storage grows.
    static constexpr int GROWTH_FLOOR = 64;

    float *values;  // capacity elements, the first num in use
};

#endif
