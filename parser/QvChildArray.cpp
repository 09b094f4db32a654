/*
 * Defines the child list's destructor, which adds nothing to its base's cleanup.
 */
#include "QvChildArray.h"

QvChildArray::~QvChildArray() = default;
