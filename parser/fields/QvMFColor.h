#ifndef QVMFCOLOR_H
#define QVMFCOLOR_H

#include "QvMField.h"

// MFColor: a list of three-real colours, stored as MFVec3f.
class QvMFColor final : public QvMField {
public:
    QvMFColor();
    ~QvMFColor() override;
    int readValue(QvInput *in) override;
    void resizeValues(int n) override;
    int readValueAt(QvInput *in, int index) override;

    // The first capacity grown to when the storage grows.
    static constexpr int GROWTH_FLOOR = 64;

    float (*values)[3];  // capacity elements (red, green, blue), the first num in use
};

#endif
