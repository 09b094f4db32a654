#ifndef QVMFVEC2F_H
#define QVMFVEC2F_H

#include "QvMField.h"

// MFVec2f: a list of two-real values.
class QvMFVec2f final : public QvMField {
public:
    QvMFVec2f();
    ~QvMFVec2f() override;
    int readValue(QvInput *in) override;
    void resizeValues(int n) override;
    int readValueAt(QvInput *in, int index) override;

    // The first capacity grown to when the storage grows.
    static constexpr int GROWTH_FLOOR = 64;

    float (*values)[2];  // capacity elements (x, y), the first num in use
};

#endif
