// Stand-in for the host platform's 3D line primitives (3 floats per point).
//
// Both keep a packed count word:
//   bits 0-25   number of points (at most 2^26 - 1)
//   bits 27-28  line type (Zyl3DLineGP only): 0 separate segments (pairs of
//               points), 1 open polyline, 2 closed loop
//   bits 30-31  storage state: 0 the GP owns its points, 2 the points were
//               released (ReleasePoints) and the GP has none
#ifndef ZYL_3D_LINE_GP_H
#define ZYL_3D_LINE_GP_H

#include "ZylGraphicPrimitive.h"

#include <cstdint>
#include <vector>

class Zyl3DPointListGP : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(Zyl3DPointListGP)
public:
    static constexpr uint32_t MaxPointCount = (1u << 26) - 1;
    static constexpr uint32_t StateOwned = 0;
    static constexpr uint32_t StateReleased = 2;

    // Null when the GP has no points.
    const float *GetPoints() const { return _points.empty() ? nullptr : _points.data(); }
    uint32_t GetPackedCount() const { return _packed; }
    int GetPointCount() const { return static_cast<int>(_packed & MaxPointCount); }
    uint32_t GetStorageState() const { return _packed >> 30; }
    // Frees the points; the count word then says "released".
    void ReleasePoints();

protected:
    // Copies the points; a null array or a count outside 0..MaxPointCount gives none.
    Zyl3DPointListGP(const float *points, int pointCount, uint32_t lineType);
    ~Zyl3DPointListGP() override = default;

private:
    std::vector<float> _points;
    uint32_t _packed = 0;
};

class Zyl3DLineGP : public Zyl3DPointListGP {
    ZYL_DECLARE_CLASS(Zyl3DLineGP)
public:
    enum { Segments = 0, Polyline = 1, ClosedLoop = 2 };
    // `lineType` is kept in 2 bits (0..3).
    Zyl3DLineGP(const float *points, int pointCount, int lineType);
    int GetLineType() const { return static_cast<int>((GetPackedCount() >> 27) & 3u); }

protected:
    ~Zyl3DLineGP() override = default;
};

class Zyl3DPolylineGP : public Zyl3DPointListGP {
    ZYL_DECLARE_CLASS(Zyl3DPolylineGP)
public:
    Zyl3DPolylineGP(const float *points, int pointCount);

protected:
    ~Zyl3DPolylineGP() override = default;
};

#endif
