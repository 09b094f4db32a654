// Stand-in for the host platform's 3D viewpoint (camera). Plain data with
// getters and setters.
//
// Defaults (this stand-in's choice, the look of an untouched VRML camera moved
// back along +Z): eye at (0, 0, 10000) mm, looking along -Z, up +Y, right +X,
// focal distance 10000 mm, angle 22.5 degrees (the half field of view).
// The directions are kept as given; callers set unit directions.
#ifndef ZYL_3D_VIEWPOINT_H
#define ZYL_3D_VIEWPOINT_H

#include "ZylMathVector.h"

class Zyl3DViewpoint {
public:
    Zyl3DViewpoint() = default;
    virtual ~Zyl3DViewpoint() = default;

    const ZylMathPointf &GetOrigin() const { return _origin; }
    const ZylMathVectorf &GetSightDirection() const { return _sight; }
    const ZylMathVectorf &GetUpDirection() const { return _up; }
    const ZylMathVectorf &GetRightDirection() const { return _right; }
    float GetFocusDistance() const { return _focus; }
    // Angle in degrees.
    float GetAngle() const { return _angle; }

    void SetOrigin(const ZylMathPointf &origin) { _origin = origin; }
    void SetSightDirection(const ZylMathVectorf &sight) { _sight = sight; }
    void SetUpDirection(const ZylMathVectorf &up) { _up = up; }
    void SetRightDirection(const ZylMathVectorf &right) { _right = right; }
    void SetFocusDistance(float focus) { _focus = focus; }
    void SetAngle(float degrees) { _angle = degrees; }

private:
    ZylMathPointf _origin{0.0f, 0.0f, 10000.0f};
    ZylMathVectorf _sight{0.0f, 0.0f, -1.0f};
    ZylMathVectorf _up{0.0f, 1.0f, 0.0f};
    ZylMathVectorf _right{1.0f, 0.0f, 0.0f};
    float _focus = 10000.0f;
    float _angle = 22.5f;
};

#endif
