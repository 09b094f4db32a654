#ifndef QVSFMATRIX_H
#define QVSFMATRIX_H

#include "QvField.h"

// SFMatrix: sixteen reals, row by row.
class QvSFMatrix final : public QvField {
public:
    QvSFMatrix();
    ~QvSFMatrix() override;
    int readValue(QvInput *in) override;

    float value[4][4];  // row by row, as in the file
};

#endif
