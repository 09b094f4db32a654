#ifndef QVMFFLOAT_H
#define QVMFFLOAT_H

#include "QvMFNumeric.h"

// MFFloat: a list of reals.
class QvMFFloat final : public QvMFNumeric<float> {};

#endif
