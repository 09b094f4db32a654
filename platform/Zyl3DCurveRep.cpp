/*
 * Supplies the class implementations of the GP-list reps and builds a cylinder rep from two end
 * points and one or two radii.
 */
#include "Zyl3DCurveRep.h"

#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"

#include <cmath>
#include <cstddef>

ZYL_IMPLEMENT_CLASS(Zyl3DGPListRep, Zyl3DGeomRep)
ZYL_IMPLEMENT_CLASS(Zyl3DCurveRep, Zyl3DGPListRep)
ZYL_IMPLEMENT_CLASS(Zyl3DCurvedPipeRep, Zyl3DGPListRep)
ZYL_IMPLEMENT_CLASS(Zyl3DCylinderRep, Zyl3DGPListRep)

namespace {

bool IsFinite(const ZylMathPointf &p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

Zyl3DCylinderRep *Zyl3DCylinderRep::CreateRep(const ZylMathPointf &bottom, const ZylMathPointf &top,
                                              float radius, const float *topRadius) {
    // All input is checked before anything is allocated, so a refused call leaves nothing to free.
    // NaN needs the isfinite test because it does not compare below 0.
    if (!IsFinite(bottom) || !IsFinite(top) || !std::isfinite(radius) || radius < 0.0f)
        return nullptr;
    if (topRadius && (!std::isfinite(*topRadius) || *topRadius < 0.0f)) return nullptr;
    Zyl3DCylinderRep *rep = new Zyl3DCylinderRep();
    rep->AddGP(new Zyl3DCylinderGP(bottom, top));
    rep->AddRadius(radius);
    // The order matters: index 0 is the bottom radius, index 1 the top.
    if (topRadius) rep->AddRadius(*topRadius);
    return rep;
}

float Zyl3DCylinderRep::GetRadius(int index) const {
    if (index < 0 || index >= static_cast<int>(_radii.size())) return 0.0f;
    return _radii[static_cast<std::size_t>(index)];
}
