#ifndef QVSFSTRING_H
#define QVSFSTRING_H

#include "QvField.h"
#include "QvString.h"

// SFString: one string token, double-quoted or a bare word.
class QvSFString final : public QvField {
public:
    QvSFString();
    ~QvSFString() override;
    int readValue(QvInput *in) override;

    QvString value;
};

#endif
