#ifndef QV_MF_NUMERIC_H
#define QV_MF_NUMERIC_H

#include "QvMField.h"

// The storage and value reading of the numeric multiple-value fields, whose
// values are plain numbers: Value is float (MFFloat), int (MFLong) or an
// array of floats (MFVec2f, MFVec3f, MFColor). The values live in one block
// that grows by doubling from GROWTH_FLOOR. The overrides are final, so that
// the list reader calls them directly over long coordinate and index lists.
template <class Value>
class QvMFNumeric : public QvMField {
public:
    // One zeroed value; the node sets its default.
    QvMFNumeric();
    ~QvMFNumeric() override;
    int readValue(QvInput *in) final;
    void resizeValues(int n) final;
    int readValueAt(QvInput *in, int index) final;
    // The list reader's bulk read (QvInput::readListElements) into the
    // storage it has, and no further: growth is left to the value-wise path.
    int readPlainElements(QvInput *in, int index);

    // The first capacity grown to when the storage grows.
    static constexpr int GROWTH_FLOOR = 64;

    Value *values;  // capacity elements, the first num in use
};

extern template class QvMFNumeric<float>;
extern template class QvMFNumeric<int>;
extern template class QvMFNumeric<float[2]>;
extern template class QvMFNumeric<float[3]>;

#endif
