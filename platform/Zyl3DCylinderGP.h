// Stand-in for the host platform's cylinder primitive: a cylinder given by its
// frame. The axis direction runs from the bottom to the top; the second and
// third directions span the cross-section, with (second, axis, third)
// right-handed: second . (axis x third) > 0. The centre is the middle of the
// axis. The radius belongs to the enclosing cylinder rep.
#ifndef ZYL_3D_CYLINDER_GP_H
#define ZYL_3D_CYLINDER_GP_H

#include "ZylGraphicPrimitive.h"
#include "ZylMathVector.h"

class Zyl3DCylinderGP : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(Zyl3DCylinderGP)
public:
    // From the centres of the two ends. The directions are unit vectors; for
    // equal ends the axis is +Z and the height 0.
    Zyl3DCylinderGP(const ZylMathPointf &bottom, const ZylMathPointf &top);
    // From an explicit frame (kept as given).
    Zyl3DCylinderGP(const ZylMathVectorf &axis, const ZylMathVectorf &second,
                    const ZylMathVectorf &third, float height, const ZylMathPointf &centre);

    void Get(float axis[3], float second[3], float third[3], float &height, float centre[3]) const;

protected:
    ~Zyl3DCylinderGP() override = default;

private:
    ZylMathVectorf _axis, _second, _third;
    float _height;
    ZylMathPointf _centre;
};

#endif
