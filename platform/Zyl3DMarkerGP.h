// Stand-in for the host platform's marker primitive: symbols drawn at points.
// A marker holds either one point inline (several-points byte 0) or an array
// of points (byte 1), each with the symbol type to draw.
#ifndef ZYL_3D_MARKER_GP_H
#define ZYL_3D_MARKER_GP_H

#include "ZylGraphicPrimitive.h"
#include "ZylMathVector.h"

#include <vector>

class Zyl3DMarkerGP : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(Zyl3DMarkerGP)
public:
    Zyl3DMarkerGP(const ZylMathPointf &point, int symbol);
    // Copies `pointCount` points (3 floats each); a null array or a count
    // below 1 gives a marker with no points.
    Zyl3DMarkerGP(const float *points, int pointCount, int symbol);

    unsigned char GetSeveralPoints() const { return _several; }
    // With several points: the array (null when empty) and its count.
    const float *GetPoints() const { return _points.empty() ? nullptr : _points.data(); }
    int GetPointCount() const { return _several ? static_cast<int>(_points.size() / 3) : 1; }
    // The inline point (used when GetSeveralPoints() is 0).
    const float *GetPoint() const { return _point; }
    int GetSymbol() const { return _symbol; }

protected:
    ~Zyl3DMarkerGP() override = default;

private:
    unsigned char _several;
    float _point[3] = {0.0f, 0.0f, 0.0f};
    std::vector<float> _points;
    int _symbol;
};

#endif
