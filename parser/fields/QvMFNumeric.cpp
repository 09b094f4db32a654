#include "QvMFNumeric.h"

#include <climits>

#include "QvInput.h"
#include "QvMFStorage.h"
#include "QvMFieldList.h"

namespace {

// One value in the type's syntax: a real, an integer that fits an int, or
// that many reals one after the other.
int readNumericValue(QvInput *in, float &value) { return in->read(value); }

// An entry that does not fit (in a lenient read) is 0, an SFLong's default.
int readNumericValue(QvInput *in, int &value) {
    long number = 0;
    if (!in->readFieldInteger(number, INT_MIN, INT_MAX)) return 0;
    value = static_cast<int>(number);
    return 1;
}

template <int Size>
int readNumericValue(QvInput *in, float (&value)[Size]) {
    for (float &component : value)
        if (!in->read(component)) return 0;
    return 1;
}

}  // namespace

template <class Value>
QvMFNumeric<Value>::QvMFNumeric() : values(nullptr) {
    qvResizePlainValues(values, capacity, num, 1, GROWTH_FLOOR);
}

template <class Value>
QvMFNumeric<Value>::~QvMFNumeric() {
    std::free(values);
}

template <class Value>
int QvMFNumeric<Value>::readValue(QvInput *in) {
    const int read = readList(*this, in);
    if (read) qvShrinkPlainValues(values, capacity, num);
    return read;
}

template <class Value>
void QvMFNumeric<Value>::resizeValues(int n) {
    qvResizePlainValues(values, capacity, num, n, GROWTH_FLOOR);
}

// Up to the last slot before the storage would grow (a count equal to the
// capacity grows it), so that the growth comes at the same count as when
// every value is read on its own, and the capacities stay the same.
template <class Value>
int QvMFNumeric<Value>::readPlainElements(QvInput *in, int index) {
    const int room = capacity - 1 - index;
    if (index < 0 || room <= 0) return 0;
    const int read = in->readListElements(values + index, room);
    if (index + read > num) num = index + read;
    return read;
}

template <class Value>
int QvMFNumeric<Value>::readValueAt(QvInput *in, int index) {
    if (!in || index < 0 || index >= num) return 0;
    return readNumericValue(in, values[index]);
}

template class QvMFNumeric<float>;
template class QvMFNumeric<int>;
template class QvMFNumeric<float[2]>;
template class QvMFNumeric<float[3]>;
