#ifndef QVMFCOLOR_H
#define QVMFCOLOR_H

#include "QvMFNumeric.h"

// MFColor: a list of three-real colours, stored as MFVec3f.
class QvMFColor final : public QvMFNumeric<float[3]> {};

#endif
