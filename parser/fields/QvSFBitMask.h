#ifndef QVSFBITMASK_H
#define QVSFBITMASK_H

#include "QvSFEnum.h"

// SFBitMask: one name of the enum table, or "( name | name ... )"; value is
// the OR of the names' numbers.
class QvSFBitMask final : public QvSFEnum {
public:
    QvSFBitMask();
    ~QvSFBitMask() override;
    int readValue(QvInput *in) override;
};

#endif
