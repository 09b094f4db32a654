#ifndef QVMFLONG_H
#define QVMFLONG_H

#include "QvMFNumeric.h"

// MFLong: a list of signed integers (decimal, "0x" hexadecimal or octal).
class QvMFLong final : public QvMFNumeric<int> {};

#endif
