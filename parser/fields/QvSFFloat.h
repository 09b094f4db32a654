/*
 * Holds one float in a public member that node constructors set directly.
 */
#ifndef QVSFFLOAT_H
#define QVSFFLOAT_H

#include "QvField.h"

// SFFloat: one real.
class QvSFFloat final : public QvField {
public:
    QvSFFloat();
    ~QvSFFloat() override;
    int readValue(QvInput *in) override;

    float value;
};

#endif
