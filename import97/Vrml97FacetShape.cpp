/*
 * Builds one shape's facet list in the traversal's mapping and turns it into a rep. The
 * constructor opens the list, points and then normals are set, polygons are added, and finishing
 * closes the list, either through the shape queue or here with the texture applied. One started
 * flag guards these steps, so without a mapping they do nothing or return false.
 */
#include "Vrml97FacetShape.h"

#include "QvFaceSetTextureCoordinates.h"
#include "QvShapeQueue.h"
#include "QvTraversalState.h"
#include "Vrml97Appearance.h"
#include "Vrml97QuadTurns.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexTextureMapping.h"
#include "ZylVisMapping.h"

#include <climits>

namespace {

// Facet object types: a surface, a closed solid.
const int kSurfaceType = 2;
const int kSolidType = 3;

bool Fits(const Vrml97Floats &xyz) { return xyz.size() / 3 <= static_cast<size_t>(INT_MAX); }

}  // namespace

Vrml97FacetShape::Vrml97FacetShape(QvTraversalState &state, bool ccw, float crease, bool solid,
                                   bool convex)
    : _state(state), _objectType(solid ? kSolidType : kSurfaceType), _convex(convex) {
    if (!state.mapping) return;
    // Kept from the start of the list, because the texture mapping laid in Finish needs this
    // matrix.
    if (const Zyl4x4Matrix *current = state.mapping->GetCurrentMatrix()) _placement = *current;
    state.mapping->SetCreaseAngle(crease);
    state.mapping->StartFacetList(ccw ? 1 : 2);
    _started = true;
}

// Needs SetPoints first. The face set conversion calls this from several pool threads at once, so
// it must not change the object.
bool Vrml97FacetShape::IsConvexQuad(const int *corners) const {
    // A corner outside the points counts as convex, which keeps the lookup below in range.
    for (int k = 0; k < 4; ++k)
        if (corners[k] < 0 || static_cast<size_t>(corners[k]) >= _pointCount) return true;
    const auto point = [this](int index) { return _points + 3 * static_cast<size_t>(index); };
    return Vrml97QuadTurnsLeft(point(corners[0]), point(corners[1]), point(corners[2]),
                               point(corners[3]));
}

bool Vrml97FacetShape::SetPoints(const Vrml97Floats &xyz) {
    return Fits(xyz) && SetPoints(xyz.empty() ? nullptr : xyz.data(), xyz.size() / 3);
}

bool Vrml97FacetShape::SetPoints(const float *xyz, size_t count) {
    if (!_started || count > static_cast<size_t>(INT_MAX)) return false;
    // Only the pointer is kept, so the caller's array must last until the last polygon is added.
    _points = count ? xyz : nullptr;
    _pointCount = _points ? count : 0;
    _state.mapping->SetPointList(static_cast<int>(_pointCount), _points, 1);
    return true;
}

bool Vrml97FacetShape::SetNormals(const Vrml97Floats &xyz) {
    if (!_started || !Fits(xyz)) return false;
    _state.mapping->SetNormalList(static_cast<int>(xyz.size() / 3),
                                  xyz.empty() ? nullptr : xyz.data(), 1);
    return true;
}

void Vrml97FacetShape::AddPolygon(ZylRGBA colour, int corners, const int *points,
                                  const int *normals, int quadTurnsLeft) {
    if (!_started) return;
    // A quadTurnsLeft of 1 or 0 is a result found beforehand; a negative one has the quad tested
    // here.
    if (!_convex || corners == 3 ||
        (corners == 4 && (quadTurnsLeft >= 0 ? quadTurnsLeft == 1 : IsConvexQuad(points)))) {
        _state.mapping->AddPolygon(colour, corners, points, normals, 1);
        return;
    }
    // A fan about the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4, while fewer than
    // three give nothing.
    for (int k = 1; k + 1 < corners; ++k) {
        const int triangle[3] = {points[0], points[k], points[k + 1]};
        const int triangleNormals[3] = {normals ? normals[0] : -1, normals ? normals[k] : -1,
                                        normals ? normals[k + 1] : -1};
        _state.mapping->AddPolygon(colour, 3, triangle, normals ? triangleNormals : nullptr, 1);
    }
}

void Vrml97FacetShape::Finish(const Vrml97Look &look,
                              const QvFaceSetTextureCoordinates *coordinates) {
    if (!_started) return;
    // Cleared first, so a second call or a late polygon does nothing.
    _started = false;
    // Without a texture the rep needs nothing more of the conversion: it can
    // be ended beside it.
    if (!look.texture && _state.shapes && _state.shapes->Take(*_state.mapping, _objectType)) return;
    ZylSurfacicRep *rep = _state.mapping->EndFacetList(_objectType);
    if (!rep) return;
    Vrml97ApplyTexture(*rep, look, _state,
                       coordinates ? coordinates->MappingFor(*rep, _placement) : nullptr);
    rep->SetEditMode(0);
    _state.budget.AddChild(*_state.mapping, rep);
}
