#ifndef QVSFVEC2F_H
#define QVSFVEC2F_H

#include "QvField.h"

// SFVec2f: two reals.
class QvSFVec2f final : public QvField {
public:
    QvSFVec2f();
    ~QvSFVec2f() override;
    int readValue(QvInput *in) override;

    float value[2];  // x, y
};

#endif
