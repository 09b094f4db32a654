#ifndef QV_MFIELD_H
#define QV_MFIELD_H

#include "QvField.h"

// Base of the multiple-value fields. Owns the list syntax (one bare value,
// or comma-separated values in brackets) and the value count; each
// subclass owns the typed storage and the reading of one value.
class QvMField : public QvField {
public:
    ~QvMField() override;

    // The list reader.
    int readValue(QvInput *in) override;

    // Resizes the storage to n values when n differs from num.
    virtual void setValueCount(int n);

    // Makes the storage hold n values (the first ones kept) and sets num to
    // n. When storage cannot be obtained the field is left unchanged, which
    // the list reader detects (num stays different from n).
    virtual void resizeValues(int n) = 0;

    // Reads value number index (from 0) into storage already sized for it.
    virtual int readValueAt(QvInput *in, int index) = 0;

    // Reads a run of list elements in bulk into the storage from value
    // number index on, returning how many; the list reader calls it with
    // the field's own class. None here: the numeric fields hide it with
    // their own.
    int readPlainElements(QvInput *, int) { return 0; }

    int num;       // values held
    int capacity;  // values the storage can hold

protected:
    QvMField();

    // The list reader, written once for every field type. Instantiated with
    // a final field class, its calls to setValueCount / readValueAt are
    // direct and inlined, which keeps the long coordinate and index lists
    // of mesh files free of per-value virtual dispatch. Defined in
    // QvMFieldList.h, which only field implementations include.
    template <class Field>
    static int readList(Field &field, QvInput *in);
};

#endif
