#ifndef QVMFVEC3F_H
#define QVMFVEC3F_H

#include "QvMFNumeric.h"

// MFVec3f: a list of three-real values.
class QvMFVec3f final : public QvMFNumeric<float[3]> {};

#endif
