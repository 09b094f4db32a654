/*
 * Keeps a rep's single material reference: the setter takes it over from the caller and the
 * destructor gives it up.
 */
#include "ZylRep.h"

#include "ZylGraphicMaterial.h"

ZYL_IMPLEMENT_CLASS(ZylRep, ZylBaseUnknown)
ZYL_IMPLEMENT_CLASS(Zyl3DGeomRep, ZylRep)

ZylRep::~ZylRep() { ZylRelease(_material); }

int ZylRep::GetGraphicAttributeSet(ZylGraphicAttributeSet &set) const {
    set = _attributes;
    return 1;
}

void ZylRep::SetGraphicMaterial(ZylGraphicMaterial *material) {
    if (material == _material) {
        // Same material handed over again: the rep keeps one reference.
        if (material) material->Release();
        return;
    }
    // The old reference goes first; a null argument then leaves no material.
    ZylRelease(_material);
    _material = material;
}
