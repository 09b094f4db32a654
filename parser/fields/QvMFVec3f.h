#ifndef QVMFVEC3F_H
#define QVMFVEC3F_H

#include "QvMField.h"

// MFVec3f: a list of three-real values.
class QvMFVec3f final : public QvMField {
public:
    QvMFVec3f();
    ~QvMFVec3f() override;
    int readValue(QvInput *in) override;
    void resizeValues(int n) override;
    int readValueAt(QvInput *in, int index) override;

    // The first capacity grown to when the storage grows.
    static constexpr int GROWTH_FLOOR = 64;

    float (*values)[3];  // capacity elements (x, y, z), the first num in use
};

#endif
