#ifndef QVMFLONG_H
#define QVMFLONG_H

#include "QvMField.h"

// MFLong: a list of signed integers (decimal, "0x" hexadecimal or octal).
class QvMFLong final : public QvMField {
public:
    QvMFLong();
    ~QvMFLong() override;
    int readValue(QvInput *in) override;
    void resizeValues(int n) override;
    int readValueAt(QvInput *in, int index) override;

    // The first capacity grown to when the storage grows.
    static constexpr int GROWTH_FLOOR = 64;

    int *values;  // capacity elements, the first num in use
};

#endif
