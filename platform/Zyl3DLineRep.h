// Stand-in for the host platform's single-primitive reps:
// Zyl3DLineRep: one line GP (a segment from CreateRep).
// Zyl3DPointRep: one marker GP (a single point from CreateRep).
// The constructors take over the caller's reference to the GP.
#ifndef ZYL_3D_LINE_REP_H
#define ZYL_3D_LINE_REP_H

#include "Zyl3DLineGP.h"
#include "Zyl3DMarkerGP.h"
#include "ZylMathVector.h"
#include "ZylRep.h"

class Zyl3DLineRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(Zyl3DLineRep)
public:
    explicit Zyl3DLineRep(Zyl3DLineGP *gp);
    // The segment from a to b; null when a point is not finite.
    static Zyl3DLineRep *CreateRep(const ZylMathPointf &a, const ZylMathPointf &b);

    Zyl3DLineGP *GetGP() const { return _gp; }

protected:
    ~Zyl3DLineRep() override;

private:
    Zyl3DLineGP *_gp;
};

class Zyl3DPointRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(Zyl3DPointRep)
public:
    explicit Zyl3DPointRep(Zyl3DMarkerGP *gp);
    // One point drawn with the given symbol type; null when the point is not finite.
    static Zyl3DPointRep *CreateRep(const ZylMathPointf &point, int symbol);

    Zyl3DMarkerGP *GetGP() const { return _gp; }

protected:
    ~Zyl3DPointRep() override;

private:
    Zyl3DMarkerGP *_gp;
};

#endif
