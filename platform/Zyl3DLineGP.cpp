/*
 * Stores a list of 3D points for line primitives and packs its count, line type and storage state
 * into one word. Both line classes pass their arguments to the shared base constructor, the
 * polyline always with type 0. ReleasePoints later drops the points but keeps the type.
 */
#include "Zyl3DLineGP.h"

ZYL_IMPLEMENT_CLASS(Zyl3DPointListGP, ZylGraphicPrimitive)
ZYL_IMPLEMENT_CLASS(Zyl3DLineGP, Zyl3DPointListGP)
ZYL_IMPLEMENT_CLASS(Zyl3DPolylineGP, Zyl3DPointListGP)

Zyl3DPointListGP::Zyl3DPointListGP(const float *points, int pointCount, uint32_t lineType) {
    uint32_t count = 0;
    // The sign is tested before the cast, because a negative count would turn into a huge unsigned
    // one.
    if (points && pointCount > 0 && static_cast<uint32_t>(pointCount) <= MaxPointCount) {
        count = static_cast<uint32_t>(pointCount);
        _points.assign(points, points + 3 * static_cast<long>(pointCount));
    }
    // Masking stops an oversized type from spilling into the state bits. Five points of type 2
    // give 5 | (2 << 27) = 0x10000005.
    _packed = count | ((lineType & 3u) << 27) | (StateOwned << 30);
}

void Zyl3DPointListGP::ReleasePoints() {
    // Swapping with an empty temporary gives the memory back, which clear() need not do. Pointers
    // obtained earlier from GetPoints dangle from here on.
    std::vector<float>().swap(_points);
    _packed = (_packed & (3u << 27)) | (StateReleased << 30);
}

Zyl3DLineGP::Zyl3DLineGP(const float *points, int pointCount, int lineType)
    : Zyl3DPointListGP(points, pointCount, static_cast<uint32_t>(lineType)) {}

Zyl3DPolylineGP::Zyl3DPolylineGP(const float *points, int pointCount)
    : Zyl3DPointListGP(points, pointCount, 0) {}
