#ifndef QVSFROTATION_H
#define QVSFROTATION_H

#include "QvField.h"

// SFRotation: axis x, y, z, then the angle.
class QvSFRotation final : public QvField {
public:
    QvSFRotation();
    ~QvSFRotation() override;
    int readValue(QvInput *in) override;

    float axis[3];  // as read, neither normalised nor checked
    float angle;    // radians
};

#endif
