/*
 * Holds the steps the rep makers share: reading attributes, the hidden test, writing a colour and
 * switching inheritance on and off. Of nested reps that impose a colour, the outermost switches
 * the mode on and is the one to switch it off.
 */
#include "ZylVrmlRepSteps.h"

#include "ZylDrawnColor.h"
#include "ZylRep.h"
#include "ZylVrmlOptions.h"

ZylGraphicAttributeSet ZylVrmlRepAttributes(const ZylRep &rep) {
    ZylGraphicAttributeSet attributes;
    // Defaults go in before the rep is asked for its attributes.
    attributes.SetDefault();
    rep.GetGraphicAttributeSet(attributes);
    return attributes;
}

bool ZylVrmlRepIsHidden(const ZylRep &rep) { return ZylVrmlRepAttributes(rep).IsNoShow() != 0; }

void ZylVrmlWriteColor(ZylVrmlOptions *writer, ZylGraphicAttributeSet attributes, int emissive) {
    writer->SetColor(attributes.GetColorIndex(), attributes.IsTransparent(), &attributes, emissive);
}

ZylVrmlColorInheritance::ZylVrmlColorInheritance(ZylVrmlOptions *writer, const ZylRep &rep)
    : writer_(writer), switchedOn_(false) {
    if (writer_->GetInheritanceMode() != 0 || !ZylImposesColor(rep)) return;
    ZylVrmlWriteColor(writer_, ZylVrmlRepAttributes(rep), 0);
    writer_->SetInheritanceMode(1);
    switchedOn_ = true;
}

void ZylVrmlColorInheritance::End() {
    // Makes a second End do nothing, and keeps an object that found the mode already on from
    // clearing it.
    if (!switchedOn_) return;
    writer_->SetInheritanceMode(0);
    switchedOn_ = false;
}
