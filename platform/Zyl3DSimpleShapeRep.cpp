/*
 * Sets up a cone or a sphere as plain parameters, raising side and subdivision counts that are too
 * low to a minimum, and gives each a bounding sphere at construction.
 */
#include "Zyl3DSimpleShapeRep.h"

ZYL_IMPLEMENT_CLASS(Zyl3DSimpleConeRep, Zyl3DGeomRep)
ZYL_IMPLEMENT_CLASS(Zyl3DSimpleSphereRep, Zyl3DGeomRep)

Zyl3DSimpleConeRep::Zyl3DSimpleConeRep(const ZylMathPointf &bottom, const ZylMathPointf &top,
                                       float radius, int sides)
    : _bottom(bottom), _top(top), _radius(radius), _sides(sides < 3 ? 3 : sides) {
    // The bounding sphere around the base centre and the apex.
    const ZylMathVectorf half = (top - bottom) * 0.5f;
    // The sphere sits at the middle of the axis, so the base rim lies sqrt(half² + radius²) away,
    // at most sqrt(2) times the larger of the two. Half 3 and radius 4 put the rim at 5 and give a
    // bound of about 5.66.
    const double reach = half.Norm() > radius ? half.Norm() : radius;
    SetBoundingElement(
        Zyl3DBoundingSphere(bottom + half, static_cast<float>(reach * 1.4142135623730951), 0.0f));
}

Zyl3DSimpleSphereRep::Zyl3DSimpleSphereRep(const ZylMathPointf &centre, float radius,
                                           int subdivisions)
    : _centre(centre), _radius(radius), _subdivisions(subdivisions < 4 ? 4 : subdivisions) {
    // The bound uses the absolute radius, while GetRadius still returns the sign that was passed
    // in.
    SetBoundingElement(Zyl3DBoundingSphere(centre, radius < 0.0f ? -radius : radius, 0.0f));
}
