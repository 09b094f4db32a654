#ifndef ZYL_TEST_ATTRIBUTE_SETS_H
#define ZYL_TEST_ATTRIBUTE_SETS_H

#include "ZylGraphicAttributeSet.h"

// An attribute set that names its colour by RGBA rather than by a colour map
// index.
ZylGraphicAttributeSet ExplicitColor(unsigned r, unsigned g, unsigned b, unsigned alpha = 255,
                                     bool transparent = false);

#endif
