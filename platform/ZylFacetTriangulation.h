// The triangulation phase of the facet list: a polygon is a fan from its
// first corner when it is convex in its projection on its best-fit plane; a
// quadrilateral with one reflex corner is a fan from that corner (its
// corners are turned so that the fan starts there); any other simple polygon
// is cut into triangles in n log n time (ZylSimplePolygonTriangulator); one
// that crosses or touches itself goes through the GLU tessellator, whose
// triangles (and the points it makes where edges cross) are recorded with
// the polygons, unless its work would exceed the budget: then it is a fan
// from its first corner, and the triangulator says it fell back.
#ifndef ZYL_FACET_TRIANGULATION_H
#define ZYL_FACET_TRIANGULATION_H

#include "ZylFacetPolygons.h"
#include "ZylPolygonTessellator.h"
#include "ZylSimplePolygonTriangulator.h"
#include "ZylTessellationBudget.h"

#include <memory>
#include <vector>

class ZylFacetTriangulator {
public:
    // Triangulates the polygon whose corners were appended last (from
    // corner `firstCorner`, not yet ended), of Newell normal `normal`;
    // returns the number of triangles it makes, which is added to the
    // polygons' count.
    int Triangulate(ZylFacetPolygons &polygons, std::size_t firstCorner, int vertexCount,
                    const int *coordIndices, const double normal[3]);
    // The same with the polygon's FanStart found beforehand.
    int TriangulateFrom(ZylFacetPolygons &polygons, std::size_t firstCorner, int vertexCount,
                        const int *coordIndices, const double normal[3], int fanStart);
    // Whether the last polygon crossed itself too often to be tessellated
    // within the work budget and was made a fan of its outline instead.
    bool FellBack() const { return _fellBack; }

    // Whether a fan from the first corner covers the polygon exactly: left
    // turns only about the normal, winding round once.
    static bool IsFanPolygon(const ZylFacetPolygons &polygons, int vertexCount,
                             const int *coordIndices, const double normal[3]);
    // For a quadrilateral, from the turns at its four corners: the one
    // reflex corner (0..3), from which a fan covers it; -1 when there is not
    // exactly one, or a corner is straight.
    static int ReflexCornerOfQuad(const double turn[4]);
    // The corner a fan that covers the polygon starts from: 0 when it is a
    // fan as given (IsFanPolygon), the reflex corner of a quadrilateral with
    // one, -1 when the tessellator is needed.
    static int FanStart(const ZylFacetPolygons &polygons, int vertexCount, const int *coordIndices,
                        const double normal[3]);

private:
    // The triangles of a polygon a fan cannot take, or -1 when neither the
    // simple polygons' triangulation nor the tessellator (within its budget)
    // took it.
    int Tessellate(ZylFacetPolygons &polygons, int vertexCount, const int *coordIndices,
                   const double normal[3]);
    // Records the ring's triangles (and the points made) with the polygons.
    int Record(ZylFacetPolygons &polygons, int vertexCount);

    ZylSimplePolygonTriangulator _simple;
    ZylTessellationBudget _budget;
    std::unique_ptr<ZylPolygonTessellator> _tessellator;
    bool _fellBack = false;
    std::vector<float> _ring;  // one polygon's points, for the tessellator
    std::vector<int> _ringTriangles;
    std::vector<float> _ringNewPoints;
};

#endif
