/*
 * Turns rep flags and attribute sets into what is drawn: one function decides whether a rep's
 * colour covers its subtree, one resolves an attribute set to red, green, blue and alpha, and a
 * small class with state picks the set for each face. What the class hands out is still an
 * attribute set, which ZylDrawnColorOf resolves.
 */
#include "ZylDrawnColor.h"

#include "Zyl3DBagRep.h"
#include "Zyl3DCustomRep.h"
#include "ZylColorMap.h"
#include "ZylMonoWireRep.h"
#include "ZylSurfacicRep.h"

bool ZylImposesColor(const ZylRep &rep) {
    const ZylMetaClass *meta = rep.GetMetaObject();
    if (!meta) return false;
    const uint32_t flags = rep.GetRepFlags();
    // A level-of-detail rep is a bag too, so it has to be ruled out before the bag test below
    // could accept it by its flags.
    if (meta->IsAKindOf(Zyl3DLodRep::MetaObject())) return false;
    if (meta->IsAKindOf(Zyl3DBagRep::MetaObject()) ||
        meta->IsAKindOf(Zyl3DCustomRep::MetaObject()) ||
        meta->IsAKindOf(ZylSurfacicRep::MetaObject()))
        return (flags & (ZylRep::InheritColorFlag | ZylRep::LockedColorFlag)) != 0;
    // An exact match: the inherit flag together with another of the low 24 bits, as in 0x404, does
    // not impose. The top 8 bits are ignored.
    if (meta->IsAKindOf(ZylMonoWireRep::MetaObject()))
        return (flags & 0xFFFFFFu) == ZylRep::InheritColorFlag;
    return false;
}

ZylDrawnColor ZylDrawnColorOf(const ZylGraphicAttributeSet &attributes, const ZylColorMap &colorMap,
                              bool alphaIsOpacity) {
    ZylDrawnColor color;
    if (attributes.GetColorIndex() == ZylGraphicAttributeSet::ExplicitColorIndex) {
        color.red = attributes.GetRed() / 255.0f;
        color.green = attributes.GetGreen() / 255.0f;
        color.blue = attributes.GetBlue() / 255.0f;
    } else {
        colorMap.GetColor(attributes.GetColorIndex(), color.red, color.green, color.blue);
    }
    const bool explicitColor =
        attributes.GetColorIndex() == ZylGraphicAttributeSet::ExplicitColorIndex;
    // Tested before the transparency bit, so an imported alpha of 51 gives 0.2 even when the bit
    // is set; an alpha of 255 leaves the choice to the bit.
    if (alphaIsOpacity && explicitColor && attributes.GetAlpha() < 255u) {
        color.blended = true;
        color.alpha = static_cast<float>(attributes.GetAlpha()) / 255.0f;
    } else if (attributes.IsTransparent()) {
        color.blended = true;
        color.alpha = kZylDrawnTransparentAlpha;
    }
    return color;
}

ZylDrawnFaceColors::ZylDrawnFaceColors(const ZylSurfacicRep &rep,
                                       const ZylGraphicAttributeSet *imposed)
    : _rep(rep), _imposed(imposed), _inForce(rep.GetGraphicAttributeSet()) {}

const ZylGraphicAttributeSet &ZylDrawnFaceColors::Of(int face) {
    if (_imposed) return *_imposed;
    const ZylGraphicAttributeSet &own = _rep.GetFaceAttributeSet(face);
    // The result refers to the member, so a later call can change what an earlier reference shows.
    if (!own.IsNoShow()) _inForce = own;
    return _inForce;
}
