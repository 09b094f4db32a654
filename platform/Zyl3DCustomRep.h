// Stand-in for the host platform's custom rep: a list of GPs, each drawn with
// its own attribute set.
#ifndef ZYL_3D_CUSTOM_REP_H
#define ZYL_3D_CUSTOM_REP_H

#include "ZylGraphicPrimitive.h"
#include "ZylObjectList.h"
#include "ZylRep.h"

#include <vector>

class Zyl3DCustomRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(Zyl3DCustomRep)
public:
    Zyl3DCustomRep() = default;
    static Zyl3DCustomRep *CreateRep() { return new Zyl3DCustomRep(); }

    // Takes over the reference.
    void AddGP(ZylGraphicPrimitive *gp, const ZylGraphicAttributeSet &attributes);
    int GetGPCount() const { return _gps.Count(); }
    ZylGraphicPrimitive *GetGP(int index) const { return _gps.Get(index); }
    // The default set for an index outside the list.
    const ZylGraphicAttributeSet &GetGPAttributeSet(int index) const;

protected:
    ~Zyl3DCustomRep() override = default;

private:
    ZylObjectList<ZylGraphicPrimitive> _gps;
    std::vector<ZylGraphicAttributeSet> _attributes;
};

#endif
