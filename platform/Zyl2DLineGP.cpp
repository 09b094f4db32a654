/*
 * Copies the caller's points, two floats each, so 3 points store 6 floats.
 */
#include "Zyl2DLineGP.h"

ZYL_IMPLEMENT_CLASS(Zyl2DLineGP, ZylGraphicPrimitive)

Zyl2DLineGP::Zyl2DLineGP(const float *points, int pointCount, int kind, int lineType)
    : _kind(kind), _lineType(lineType) {
    if (points && pointCount > 0)
        _points.assign(points, points + 2 * static_cast<long>(pointCount));
}
