#ifndef QVSFLONG_H
#define QVSFLONG_H

#include "QvField.h"

// SFLong: one signed integer (decimal, "0x" hexadecimal or leading-0 octal).
class QvSFLong final : public QvField {
public:
    QvSFLong();
    ~QvSFLong() override;
    int readValue(QvInput *in) override;

    int value;
};

#endif
