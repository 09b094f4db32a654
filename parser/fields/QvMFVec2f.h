#ifndef QVMFVEC2F_H
#define QVMFVEC2F_H

#include "QvMFNumeric.h"

// MFVec2f: a list of two-real values.
class QvMFVec2f final : public QvMFNumeric<float[2]> {};

#endif
