/*
 * Wraps a single line or marker primitive in a rep. Each CreateRep rejects non-finite coordinates,
 * builds the primitive and hands its reference to the new rep, whose destructor releases it.
 */
#include "Zyl3DLineRep.h"

#include <cmath>

ZYL_IMPLEMENT_CLASS(Zyl3DLineRep, Zyl3DGeomRep)
ZYL_IMPLEMENT_CLASS(Zyl3DPointRep, Zyl3DGeomRep)

namespace {

bool IsFinite(const ZylMathPointf &p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

// Adds no reference, so a caller that wants to go on using the GP must hold one of its own.
Zyl3DLineRep::Zyl3DLineRep(Zyl3DLineGP *gp) : _gp(gp) {}

Zyl3DLineRep::~Zyl3DLineRep() { ZylRelease(_gp); }

Zyl3DLineRep *Zyl3DLineRep::CreateRep(const ZylMathPointf &a, const ZylMathPointf &b) {
    // Tested before anything is allocated, so the null return leaves nothing to release.
    if (!IsFinite(a) || !IsFinite(b)) return nullptr;
    const float points[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
    return new Zyl3DLineRep(new Zyl3DLineGP(points, 2, Zyl3DLineGP::Segments));
}

Zyl3DPointRep::Zyl3DPointRep(Zyl3DMarkerGP *gp) : _gp(gp) {}

Zyl3DPointRep::~Zyl3DPointRep() { ZylRelease(_gp); }

Zyl3DPointRep *Zyl3DPointRep::CreateRep(const ZylMathPointf &point, int symbol) {
    if (!IsFinite(point)) return nullptr;
    return new Zyl3DPointRep(new Zyl3DMarkerGP(point, symbol));
}
