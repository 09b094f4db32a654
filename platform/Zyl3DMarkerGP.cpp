/*
 * Fills a marker either with one inline point or with a copied array, and records which form is in
 * use.
 */
#include "Zyl3DMarkerGP.h"

ZYL_IMPLEMENT_CLASS(Zyl3DMarkerGP, ZylGraphicPrimitive)

Zyl3DMarkerGP::Zyl3DMarkerGP(const ZylMathPointf &point, int symbol)
    : _several(0), _symbol(symbol) {
    point.GetCoord(_point);
}

Zyl3DMarkerGP::Zyl3DMarkerGP(const float *points, int pointCount, int symbol)
    : _several(1), _symbol(symbol) {
    // On rejected input the several-points byte stays 1, so the point count reads 0 and not 1.
    if (points && pointCount > 0)
        _points.assign(points, points + 3 * static_cast<long>(pointCount));
}
