// Stand-in for the host platform's cylinder rep: a list of GPs (the first is
// the cylinder GP) and a list of radii, from the bottom end to the top end
// (one radius for a straight cylinder, two for a truncated cone).
#ifndef ZYL_3D_CYLINDER_REP_H
#define ZYL_3D_CYLINDER_REP_H

#include "Zyl3DCurveRep.h"
#include "ZylMathVector.h"

#include <vector>

class Zyl3DCylinderRep : public Zyl3DGPListRep {
    ZYL_DECLARE_CLASS(Zyl3DCylinderRep)
public:
    Zyl3DCylinderRep() = default;
    // A cylinder between the centres of its two ends with one cylinder GP.
    // The radius list is {radius}, or {radius, *topRadius} when `topRadius`
    // is given. Null when a radius is negative or not finite, or a point is
    // not finite.
    static Zyl3DCylinderRep *CreateRep(const ZylMathPointf &bottom, const ZylMathPointf &top,
                                       float radius, const float *topRadius);

    void AddRadius(float radius) { _radii.push_back(radius); }
    int GetRadiusCount() const { return static_cast<int>(_radii.size()); }
    // 0 for an index outside the list.
    float GetRadius(int index) const;
    const std::vector<float> &GetRadii() const { return _radii; }

protected:
    ~Zyl3DCylinderRep() override = default;

private:
    std::vector<float> _radii;
};

#endif
