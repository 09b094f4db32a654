// One surfacic rep assembled through the facet mapping service's facet list:
// the points (placed by the current matrix), optional normals, the polygons
// with their colours, then the rep with the shape's texture under the
// current bag.
#ifndef VRML97_FACET_SHAPE_H
#define VRML97_FACET_SHAPE_H

#include "Vrml97Node.h"
#include "Zyl4x4Matrix.h"
#include "ZylFacetColourGroups.h"

#include <cstddef>
#include <vector>

class QvFaceSetTextureCoordinates;
class QvTraversalState;
struct Vrml97Look;

class Vrml97FacetShape {
public:
    // ccw: the polygons' corners run counter-clockwise seen from the front;
    // crease: normals of faces meeting at a smaller angle are smoothed;
    // solid: the shape is a closed solid (only its front faces show);
    // convex: every polygon is convex, and is split into a fan of triangles
    // from its first corner, as the node's convex field allows (a polygon
    // said to be convex that is not is drawn as that fan, as other readers
    // draw it; a quad that turns left at each corner is handed over whole,
    // as the facet list fans it the same way); otherwise the facet list
    // triangulates each polygon by its own outline.
    Vrml97FacetShape(QvTraversalState &state, bool ccw, float crease, bool solid, bool convex);

    // Three floats a point or normal; false when there are more than the
    // service takes. The points must stay until Finish.
    bool SetPoints(const Vrml97Floats &xyz);
    bool SetPoints(const float *xyz, size_t count);
    bool SetNormals(const Vrml97Floats &xyz);

    // `normals` may be null (computed normals); an index of -1 asks for one.
    // `quadTurnsLeft`: for a quad, IsConvexQuad's answer when the caller
    // has it already (0 or 1), else -1.
    void AddPolygon(ZylRGBA colour, int corners, const int *points, const int *normals,
                    int quadTurnsLeft = -1);
    // Whether the quad turns left at every corner about its own normal: the
    // facet list then fans it from its first corner itself.
    bool IsConvexQuad(const int *corners) const;

    // Hands the rep to the current bag (nothing when no polygon made a
    // triangle). `coordinates`: the texture coordinates whose points and
    // corners the polygons used, or null (the default mapping).
    void Finish(const Vrml97Look &look, const QvFaceSetTextureCoordinates *coordinates = nullptr);

private:
    QvTraversalState &_state;
    Zyl4x4Matrix _placement;         // of the points, for the texture coordinates
    const float *_points = nullptr;  // the caller's, while the shape is built
    size_t _pointCount = 0;
    int _objectType;
    bool _convex;
    bool _started = false;
};

#endif
