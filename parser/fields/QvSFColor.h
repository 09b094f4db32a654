#ifndef QVSFCOLOR_H
#define QVSFCOLOR_H

#include "QvField.h"

// SFColor: three reals, red, green and blue (no range check).
class QvSFColor final : public QvField {
public:
    QvSFColor();
    ~QvSFColor() override;
    int readValue(QvInput *in) override;

    float value[3];  // red, green, blue
};

#endif
