#ifndef QVSFENUM_H
#define QVSFENUM_H

#include "QvField.h"
#include "QvName.h"

// SFEnum: one name of the node class's enum table, stored as its number.
// The table (count and two parallel arrays) belongs to the class's field
// table; the field only refers to it.
class QvSFEnum : public QvField {
public:
    QvSFEnum();
    ~QvSFEnum() override;
    int readValue(QvInput *in) override;

    // Looks the name up in the table (first match wins); 1 and its number
    // when found, 0 otherwise.
    int valueOfName(const QvName &name, int &result) const;

    int value;
    int enumCount;
    const int *enumValues;
    const QvName *enumNames;
};

#endif
