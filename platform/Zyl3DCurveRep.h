// Stand-in for the host platform's reps built on a list of GPs whose first
// one is the main primitive:
// Zyl3DCurveRep: a curve (its GPs are line or polyline GPs).
// Zyl3DCurvedPipeRep: a pipe along a curve (its GPs are curved pipe GPs).
// AddGP takes over the caller's reference.
#ifndef ZYL_3D_CURVE_REP_H
#define ZYL_3D_CURVE_REP_H

#include "ZylGraphicPrimitive.h"
#include "ZylObjectList.h"
#include "ZylRep.h"

class Zyl3DGPListRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(Zyl3DGPListRep)
public:
    void AddGP(ZylGraphicPrimitive *gp) { _gps.Add(gp); }
    int GetGPCount() const { return _gps.Count(); }
    ZylGraphicPrimitive *GetGP(int index) const { return _gps.Get(index); }

protected:
    Zyl3DGPListRep() = default;
    ~Zyl3DGPListRep() override = default;

private:
    ZylObjectList<ZylGraphicPrimitive> _gps;
};

class Zyl3DCurveRep : public Zyl3DGPListRep {
    ZYL_DECLARE_CLASS(Zyl3DCurveRep)
public:
    Zyl3DCurveRep() = default;
    static Zyl3DCurveRep *CreateRep() { return new Zyl3DCurveRep(); }

protected:
    ~Zyl3DCurveRep() override = default;
};

class Zyl3DCurvedPipeRep : public Zyl3DGPListRep {
    ZYL_DECLARE_CLASS(Zyl3DCurvedPipeRep)
public:
    Zyl3DCurvedPipeRep() = default;
    static Zyl3DCurvedPipeRep *CreateRep() { return new Zyl3DCurvedPipeRep(); }

protected:
    ~Zyl3DCurvedPipeRep() override = default;
};

#endif
