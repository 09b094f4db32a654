/*
 * Derives a cylinder's frame, height and centre from its two end points, or keeps a frame given
 * ready-made, and hands the values out through Get.
 */
#include "Zyl3DCylinderGP.h"

#include <cmath>

ZYL_IMPLEMENT_CLASS(Zyl3DCylinderGP, ZylGraphicPrimitive)

Zyl3DCylinderGP::Zyl3DCylinderGP(const ZylMathPointf &bottom, const ZylMathPointf &top) {
    _axis = top - bottom;
    _height = static_cast<float>(_axis.Normalize());
    // Equal ends leave no direction, and the cross products below need a unit axis.
    if (_height == 0.0f) _axis = ZylMathVectorf(0.0f, 0.0f, 1.0f);
    // Second direction: across the axis, from the coordinate axis least aligned with it.
    const ZylMathVectorf helper =
        std::fabs(_axis.x) <= std::fabs(_axis.y) && std::fabs(_axis.x) <= std::fabs(_axis.z)
            ? ZylMathVectorf(1, 0, 0)
            : (std::fabs(_axis.y) <= std::fabs(_axis.z) ? ZylMathVectorf(0, 1, 0)
                                                        : ZylMathVectorf(0, 0, 1));
    // For axis (0, 0, 1) the helper is X, so second becomes (0, 1, 0) and third (1, 0, 0).
    // Swapping the operands of either product would flip the handedness.
    _second = _axis.Cross(helper);
    _second.Normalize();
    // third = second x axis makes second . (axis x third) = +1.
    _third = _second.Cross(_axis);
    _third.Normalize();
    _centre = bottom + (top - bottom) * 0.5f;
}

Zyl3DCylinderGP::Zyl3DCylinderGP(const ZylMathVectorf &axis, const ZylMathVectorf &second,
                                 const ZylMathVectorf &third, float height,
                                 const ZylMathPointf &centre)
    : _axis(axis), _second(second), _third(third), _height(height), _centre(centre) {}

void Zyl3DCylinderGP::Get(float axis[3], float second[3], float third[3], float &height,
                          float centre[3]) const {
    // The arrays are optional, but height is a reference and is always written.
    if (axis) _axis.GetCoord(axis);
    if (second) _second.GetCoord(second);
    if (third) _third.GetCoord(third);
    height = _height;
    if (centre) _centre.GetCoord(centre);
}
