// Stand-in for the host platform's flat line primitive: points in a plane
// (2 floats each).
// Kind: 0 open polyline, 1 closed outline, 2 filled area (drawn as a surface,
//       not as a line).
// Line type: the stroke pattern index (0 solid), kept for the reader.
#ifndef ZYL_2D_LINE_GP_H
#define ZYL_2D_LINE_GP_H

#include "ZylGraphicPrimitive.h"

#include <vector>

class Zyl2DLineGP : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(Zyl2DLineGP)
public:
    enum { OpenPolyline = 0, ClosedOutline = 1, FilledArea = 2 };

    // Copies `pointCount` points; a null array or a count below 1 gives none.
    Zyl2DLineGP(const float *points, int pointCount, int kind = OpenPolyline, int lineType = 0);

    int GetKind() const { return _kind; }
    int GetLineType() const { return _lineType; }
    // Null when there are no points.
    const float *GetPoints() const { return _points.empty() ? nullptr : _points.data(); }
    int GetPointCount() const { return static_cast<int>(_points.size() / 2); }

protected:
    ~Zyl2DLineGP() override = default;

private:
    std::vector<float> _points;
    int _kind;
    int _lineType;
};

#endif
