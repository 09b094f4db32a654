#ifndef ZYL_VRML_REP_STEPS_H
#define ZYL_VRML_REP_STEPS_H

// Steps that several rep makers share: the hidden check, the rep's own
// colour and the colour inheritance of a subtree.

#include "ZylGraphicAttributeSet.h"

class ZylRep;
class ZylVrmlOptions;

// The rep's attribute set, copied over the default value.
ZylGraphicAttributeSet ZylVrmlRepAttributes(const ZylRep &rep);

// True when the rep's no-show bit is set: then nothing of it is written.
bool ZylVrmlRepIsHidden(const ZylRep &rep);

// A "Material" from the attribute set (its colour index and transparency bit).
void ZylVrmlWriteColor(ZylVrmlOptions *writer, ZylGraphicAttributeSet attributes, int emissive);

// While alive, the rep imposes its colour on its subtree: when inheritance is
// not on yet and the rep imposes its colour (ZylImposesColor, the rule every
// output draws by), the rep's material is written and inheritance switched
// on; End (or the destructor) switches it off again, only when this object
// switched it on.
class ZylVrmlColorInheritance {
public:
    ZylVrmlColorInheritance(ZylVrmlOptions *writer, const ZylRep &rep);
    ~ZylVrmlColorInheritance() { End(); }
    ZylVrmlColorInheritance(const ZylVrmlColorInheritance &) = delete;
    ZylVrmlColorInheritance &operator=(const ZylVrmlColorInheritance &) = delete;

    void End();

private:
    ZylVrmlOptions *writer_;
    bool switchedOn_;
};

#endif
