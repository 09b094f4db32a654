#ifndef QVSFBOOL_H
#define QVSFBOOL_H

#include "QvField.h"

// SFBool: TRUE / FALSE, or the integers 0 and 1.
class QvSFBool final : public QvField {
public:
    QvSFBool();
    ~QvSFBool() override;
    int readValue(QvInput *in) override;

    int value;  // 0 for FALSE, 1 for TRUE
};

#endif
