#ifndef QVSFVEC3F_H
#define QVSFVEC3F_H

#include "QvField.h"

// SFVec3f: three reals.
class QvSFVec3f final : public QvField {
public:
    QvSFVec3f();
    ~QvSFVec3f() override;
    int readValue(QvInput *in) override;

    float value[3];  // x, y, z
};

#endif
