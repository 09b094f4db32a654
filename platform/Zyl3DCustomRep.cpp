/*
 * Keeps GPs and their attribute sets in two lists that AddGP extends together, so one index serves
 * both.
 */
#include "Zyl3DCustomRep.h"

#include <cstddef>

ZYL_IMPLEMENT_CLASS(Zyl3DCustomRep, Zyl3DGeomRep)

void Zyl3DCustomRep::AddGP(ZylGraphicPrimitive *gp, const ZylGraphicAttributeSet &attributes) {
    _gps.Add(gp);
    _attributes.push_back(attributes);
}

const ZylGraphicAttributeSet &Zyl3DCustomRep::GetGPAttributeSet(int index) const {
    // Static because the result is a reference and must outlive the call.
    static const ZylGraphicAttributeSet defaultSet;
    if (index < 0 || index >= static_cast<int>(_attributes.size())) return defaultSet;
    return _attributes[static_cast<std::size_t>(index)];
}
