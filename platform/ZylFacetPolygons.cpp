#include "ZylFacetPolygons.h"

#include "ZylFacetVector.h"

#include <algorithm>

void ZylFacetPolygons::ClearPolygons() {
    cornerPoint.clear();
    cornerNormal.clear();
    anyGivenNormal = false;
    polygonStart.assign(1, 0);
    tessellated.clear();
    tessTriangles.clear();
    triangleCount = 0;
    points.Resize(3 * static_cast<std::size_t>(inputPointCount));  // drop made points
}

void ZylFacetPolygons::AppendCorners(int vertexCount, const int *coordIndices,
                                     const int *normalIndices) {
    const std::size_t n = static_cast<std::size_t>(vertexCount);
    cornerPoint.insert(cornerPoint.end(), coordIndices, coordIndices + n);
    if (normalIndices) {
        for (std::size_t k = 0; k < n; ++k) {
            const int given = normalIndices[k];
            const bool usable = given >= 0 && given < normalCount &&
                                !ZylFacetIsZero(&normals[3 * static_cast<std::size_t>(given)]);
            if (usable && !anyGivenNormal) {
                cornerNormal.assign(cornerPoint.size() - n + k, -1);
                anyGivenNormal = true;
            }
            if (anyGivenNormal) cornerNormal.push_back(usable ? given : -1);
        }
    } else if (anyGivenNormal) {
        cornerNormal.insert(cornerNormal.end(), n, -1);
    }
}

void ZylFacetPolygons::NewellNormal(const int *ring, int n, double normal[3]) const {
    // Twice the area vector: relative to the first point, for precision far
    // from the origin, it is the sum of the fan's cross products.
    const float *origin = Point(ring[0]);
    if (n == 4) {
        // The two cross products of a quadrilateral's fan add up to the cross
        // product of its diagonals: one product, and the same vector whichever
        // corner the ring starts from. Adding 0 turns a -0 into 0, as the sum
        // from 0 gives, so that a normal along an axis is written as before.
        const ZylFacetVec3 N = ZylFacetCross(ZylFacetSub(Point(ring[2]), origin),
                                             ZylFacetSub(Point(ring[3]), Point(ring[1])));
        normal[0] = N.x + 0.0;
        normal[1] = N.y + 0.0;
        normal[2] = N.z + 0.0;
        return;
    }
    ZylFacetVec3 N = {0, 0, 0};
    ZylFacetVec3 previous = ZylFacetSub(Point(ring[1]), origin);
    for (int k = 2; k < n; ++k) {
        const ZylFacetVec3 next = ZylFacetSub(Point(ring[k]), origin);
        const ZylFacetVec3 c = ZylFacetCross(previous, next);
        N.x += c.x;
        N.y += c.y;
        N.z += c.z;
        previous = next;
    }
    normal[0] = N.x;
    normal[1] = N.y;
    normal[2] = N.z;
}

bool ZylFacetPolygons::FaceNormal(const double normal[3], float unit[3]) const {
    const double sign = flip ? -1.0 : 1.0;
    return ZylFacetNormalised({sign * normal[0], sign * normal[1], sign * normal[2]}, unit);
}

int ZylFacetPolygons::RingSize(std::size_t polygon) const {
    const int ring = polygonStart[polygon + 1] - polygonStart[polygon];
    if (tessellated.empty()) return ring;
    const auto tess =
        std::lower_bound(tessellated.begin(), tessellated.end(), static_cast<int>(polygon),
                         [](const ZylFacetTessellated &t, int p) { return t.polygon < p; });
    if (tess != tessellated.end() && static_cast<std::size_t>(tess->polygon) == polygon)
        return tess->vertexCount;
    return ring;
}

void ZylFacetPolygons::PolygonFaceNormal(std::size_t polygon, float unit[3]) const {
    double normal[3];
    NewellNormal(&cornerPoint[static_cast<std::size_t>(polygonStart[polygon])], RingSize(polygon),
                 normal);
    FaceNormal(normal, unit);
}
