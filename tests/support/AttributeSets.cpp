/*
 * Marks the set with the explicit-colour index before giving it the RGBA values and the
 * transparency flag.
 */
#include "AttributeSets.h"

ZylGraphicAttributeSet ExplicitColor(unsigned r, unsigned g, unsigned b, unsigned alpha,
                                     bool transparent) {
    ZylGraphicAttributeSet set;
    set.SetColorIndex(ZylGraphicAttributeSet::ExplicitColorIndex);
    set.SetRGBA(r, g, b, alpha);
    set.SetTransparent(transparent);
    return set;
}
