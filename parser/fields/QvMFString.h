#ifndef QVMFSTRING_H
#define QVMFSTRING_H

#include "QvMField.h"
#include "QvString.h"

// MFString: a list of string tokens. Growth moves the string pointers only.
class QvMFString final : public QvMField {
public:
    QvMFString();
    ~QvMFString() override;
    int readValue(QvInput *in) override;
    void resizeValues(int n) override;
    int readValueAt(QvInput *in, int index) override;

    // The first capacity grown to when the storage grows.
    static constexpr int GROWTH_FLOOR = 32;

    // capacity slots, each its own string (never null, never shared); the
    // first num are in use.
    QvString **values;
};

#endif
