// Stand-in for the host platform's parametric solid reps, which the platform
// tessellates itself when it draws them:
// Zyl3DSimpleConeRep: a cone from the centre of its base to its apex, drawn
//   with the given number of sides around the axis.
// Zyl3DSimpleSphereRep: a sphere, drawn with the given number of subdivisions
//   (meridians; half as many parallels).
#ifndef ZYL_3D_SIMPLE_SHAPE_REP_H
#define ZYL_3D_SIMPLE_SHAPE_REP_H

#include "ZylMathVector.h"
#include "ZylRep.h"

class Zyl3DSimpleConeRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(Zyl3DSimpleConeRep)
public:
    Zyl3DSimpleConeRep(const ZylMathPointf &bottom, const ZylMathPointf &top, float radius,
                       int sides);

    const ZylMathPointf &GetBottom() const { return _bottom; }
    const ZylMathPointf &GetTop() const { return _top; }
    float GetRadius() const { return _radius; }
    int GetSides() const { return _sides; }

protected:
    ~Zyl3DSimpleConeRep() override = default;

private:
    ZylMathPointf _bottom, _top;
    float _radius;
    int _sides;
};

class Zyl3DSimpleSphereRep : public Zyl3DGeomRep {
    ZYL_DECLARE_CLASS(Zyl3DSimpleSphereRep)
public:
    Zyl3DSimpleSphereRep(const ZylMathPointf &centre, float radius, int subdivisions);

    const ZylMathPointf &GetCenter() const { return _centre; }
    float GetRadius() const { return _radius; }
    int GetSubdivisions() const { return _subdivisions; }

protected:
    ~Zyl3DSimpleSphereRep() override = default;

private:
    ZylMathPointf _centre;
    float _radius;
    int _subdivisions;
};

#endif
