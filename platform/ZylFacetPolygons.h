// The polygons of a facet list as they were added, the state every later
// phase reads: the placed points (the points the tessellator made follow
// those of the input), the placed normals given, and per corner its point and
// given normal. The facet list appends each polygon's corners; the
// triangulation may turn a polygon's corners round or add made corners and
// triangles.
#ifndef ZYL_FACET_POLYGONS_H
#define ZYL_FACET_POLYGONS_H

#include "ZylTrivialArray.h"

#include <climits>
#include <cstddef>
#include <vector>

// A polygon the tessellator took: its triangles follow those of the earlier
// tessellated polygons.
struct ZylFacetTessellated {
    int polygon;
    int firstTriangle;  // index into tessTriangles, in triangles
    int vertexCount;    // of the polygon as given (the points made follow)
};

struct ZylFacetPolygons {
    // Fan offsets are 3 x vertex number in an int, and there are never more
    // vertices than corners.
    static constexpr std::size_t MaxCorners = INT_MAX / 3;

    bool flip = false;           // output winding is the reverse of the input's
    int inputPointCount = 0;     // coordinate indices must be below this
    ZylFloatArray points;        // placed; points the tessellator made follow
    std::vector<float> normals;  // placed and unit length, or 0 0 0 when absent
    int normalCount = 0;

    // Per corner (the polygons' vertices, polygon after polygon): the
    // coordinate index, and the given normal or -1 (allocated on the first
    // given normal only).
    std::vector<int> cornerPoint;
    std::vector<int> cornerNormal;
    bool anyGivenNormal = false;
    // Per polygon: first corner (one more entry at the end).
    std::vector<int> polygonStart = {0};
    // The polygons the tessellator took, in polygon order, and their
    // triangles as corner triples in input winding.
    std::vector<ZylFacetTessellated> tessellated;
    std::vector<int> tessTriangles;
    long triangleCount = 0;

    std::size_t PolygonCount() const { return polygonStart.size() - 1; }
    std::size_t PointCount() const { return points.Size() / 3; }
    const float *Point(int i) const { return &points[3 * static_cast<std::size_t>(i)]; }

    // Forgets the polygons and the points the tessellator made; keeps the
    // input's points and normals.
    void ClearPolygons();
    // Appends one polygon's corners (and its given normals, when it has
    // any usable one); the caller has checked the coordinate indices.
    void AppendCorners(int vertexCount, const int *coordIndices, const int *normalIndices);
    // Closes the polygon whose corners were appended last.
    void EndPolygon() { polygonStart.push_back(static_cast<int>(cornerPoint.size())); }

    // Twice the area vector of the ring of points.
    void NewellNormal(const int *ring, int n, double normal[3]) const;
    // The unit normal that faces the front in output winding; false (0 0 0)
    // for a degenerate polygon.
    bool FaceNormal(const double normal[3], float unit[3]) const;
    // The number of corners of polygon `polygon` as it was given (the
    // corners the tessellator made follow them).
    int RingSize(std::size_t polygon) const;
    // The face normal of polygon `polygon` as it was added.
    void PolygonFaceNormal(std::size_t polygon, float unit[3]) const;
};

#endif
