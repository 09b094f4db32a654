// Box, Cone, Cylinder and Sphere, centred on the local origin with their
// axis along Y. A whole cone or cylinder and a sphere become the platform's
// parametric reps (placed by the current matrix, the radii following its
// scale factor), as the VRML 1.0 primitives do, or, under a scale that
// differs by direction, built in their own frame in a bag that carries the
// matrix; a box, and a cone or cylinder of some parts only, become a
// surfacic rep of their faces.

#include "QvTraversalState.h"
#include "Vrml97Appearance.h"
#include "Vrml97FacetShape.h"
#include "Vrml97Fields.h"
#include "Vrml97Geometry.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylVisMapping.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace Vrml97Fields;

// Sides of the cone rep, of the faceted cones and cylinders (those of
// Coin's default complexity, so that both draw the same facets), and
// subdivisions of the sphere rep.
const int kConeRepSides = 16;
const int kSides = 20;
const int kSphereSubdivisions = 32;
const int kSolidType = 3;

// Points of a ring of kSides at height y (from angle 0 on, counter-clockwise
// seen from +Y), appended to `points`.
void AddRing(Vrml97Floats &points, float radius, float y) {
    for (int k = 0; k < kSides; ++k) {
        const double angle = 2.0 * M_PI * k / kSides;
        points.push_back(static_cast<float>(radius * std::sin(angle)));
        points.push_back(y);
        points.push_back(static_cast<float>(radius * std::cos(angle)));
    }
}

// A polygon closing the ring starting at point `first`, facing +Y (up) or -Y.
void AddDisc(Vrml97FacetShape &shape, ZylRGBA colour, int first, bool up) {
    int corners[kSides];
    for (int k = 0; k < kSides; ++k) corners[k] = first + (up ? k : kSides - 1 - k);
    shape.AddPolygon(colour, kSides, corners, nullptr);
}

// Adds the parametric rep with the look's colour.
void AddSolid(ZylRep *rep, const Vrml97Look &look, QvTraversalState &state) {
    if (!rep) return;
    ZylGraphicAttributeSet set;
    rep->GetGraphicAttributeSet(set);
    Vrml97ApplyColour(set, look.Surface(nullptr), kSolidType);
    rep->SetGraphicAttributeSet(set);
    Vrml97ApplyTexture(*rep, look, state);
    state.budget.AddChild(*state.mapping, rep);
}

const Zyl4x4Matrix *Placement(QvTraversalState &state) {
    return state.mapping ? state.mapping->GetCurrentMatrix() : nullptr;
}

// Whether the matrix keeps shapes (turns, mirrors and scales them alike in
// every direction): its axis images are orthogonal and of one length.
bool IsSimilarity(const Zyl4x4Matrix &matrix) {
    ZylMathVectorf axes[3];
    ZylMathPointf origin;
    matrix.GetComponents(axes[0], axes[1], axes[2], origin);
    const double length = axes[0].Norm();
    const double tolerance = 1e-5 * length;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(axes[i].Norm() - length) > tolerance) return false;
        const ZylMathVectorf &next = axes[(i + 1) % 3];
        const double dot = axes[i].x * next.x + axes[i].y * next.y + axes[i].z * next.z;
        if (std::fabs(dot) > tolerance * length) return false;
    }
    return true;
}

// Where a parametric rep is built. Under a matrix that is no similarity
// (a sphere becomes an ellipsoid) the rep is built in its own frame, in a
// bag of its own that carries the matrix; otherwise the matrix places it.
class SolidPlacement {
public:
    // `current` is a copy: pushing a bag moves the service's matrices.
    SolidPlacement(QvTraversalState &state, const Zyl4x4Matrix current) : _state(state) {
        if (IsSimilarity(current)) {
            _matrix = current;
            return;
        }
        Zyl3DBagRep *bag = state.budget.PushBag(*state.mapping);
        if (!bag) return;
        bag->SetMatrix(current);
        _inBag = true;
    }
    ~SolidPlacement() {
        if (_inBag) _state.mapping->PopBag();
    }
    SolidPlacement(const SolidPlacement &) = delete;
    SolidPlacement &operator=(const SolidPlacement &) = delete;

    const Zyl4x4Matrix &Matrix() const { return _matrix; }

private:
    QvTraversalState &_state;
    Zyl4x4Matrix _matrix;  // the identity in a bag of its own
    bool _inBag = false;
};

void PlacedAxis(const Zyl4x4Matrix &matrix, float height, ZylMathPointf &bottom,
                ZylMathPointf &top) {
    bottom = ZylMathPointf(0.0f, -height * 0.5f, 0.0f);
    top = ZylMathPointf(0.0f, height * 0.5f, 0.0f);
    matrix.multiply(bottom);
    matrix.multiply(top);
}

}  // namespace

void Vrml97ConvertBox(const Vrml97Node &box, const Vrml97Look &look, QvTraversalState &state) {
    const std::array<float, 3> size = Floats<3>(box, "size", {2, 2, 2});
    const float hx = size[0] * 0.5f, hy = size[1] * 0.5f, hz = size[2] * 0.5f;
    Vrml97Floats points;
    for (int corner = 0; corner < 8; ++corner) {
        points.push_back(corner & 1 ? hx : -hx);
        points.push_back(corner & 2 ? hy : -hy);
        points.push_back(corner & 4 ? hz : -hz);
    }
    // Corners by bits (x, y, z); each face counter-clockwise seen from outside.
    static const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                    {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    Vrml97FacetShape shape(state, true, 0.0f, true, true);
    if (!shape.SetPoints(points)) return;
    const ZylRGBA colour = look.Surface(nullptr);
    for (const auto &face : faces) shape.AddPolygon(colour, 4, face, nullptr);
    shape.Finish(look);
}

void Vrml97ConvertCone(const Vrml97Node &cone, const Vrml97Look &look, QvTraversalState &state) {
    const Zyl4x4Matrix *matrix = Placement(state);
    if (!matrix) return;
    const float radius = Float(cone, "bottomRadius", 1.0f), height = Float(cone, "height", 2.0f);
    const bool side = Bool(cone, "side", true), bottom = Bool(cone, "bottom", true);
    if (side && bottom) {
        const SolidPlacement placement(state, *matrix);
        ZylMathPointf base, apex;
        PlacedAxis(placement.Matrix(), height, base, apex);
        const float scale = static_cast<float>(placement.Matrix().GetScale());
        AddSolid(new Zyl3DSimpleConeRep(base, apex, radius * scale, kConeRepSides), look, state);
        return;
    }
    if (!side && !bottom) return;
    Vrml97Floats points;
    AddRing(points, radius, -height * 0.5f);
    points.insert(points.end(), {0.0f, height * 0.5f, 0.0f});
    Vrml97FacetShape shape(state, true, 0.0f, false, true);
    if (!shape.SetPoints(points)) return;
    const ZylRGBA colour = look.Surface(nullptr);
    if (side)
        for (int k = 0; k < kSides; ++k) {
            const int corners[3] = {k, (k + 1) % kSides, kSides};
            shape.AddPolygon(colour, 3, corners, nullptr);
        }
    if (bottom) AddDisc(shape, colour, 0, false);
    shape.Finish(look);
}

void Vrml97ConvertCylinder(const Vrml97Node &cylinder, const Vrml97Look &look,
                           QvTraversalState &state) {
    const Zyl4x4Matrix *matrix = Placement(state);
    if (!matrix) return;
    const float radius = Float(cylinder, "radius", 1.0f), height = Float(cylinder, "height", 2.0f);
    const bool side = Bool(cylinder, "side", true), top = Bool(cylinder, "top", true),
               bottom = Bool(cylinder, "bottom", true);
    if (side && top && bottom) {
        const SolidPlacement placement(state, *matrix);
        ZylMathPointf base, apex;
        PlacedAxis(placement.Matrix(), height, base, apex);
        // Null for a negative or non-finite radius: nothing is added then.
        AddSolid(
            Zyl3DCylinderRep::CreateRep(
                base, apex, radius * static_cast<float>(placement.Matrix().GetScale()), nullptr),
            look, state);
        return;
    }
    if (!side && !top && !bottom) return;
    Vrml97Floats points;
    AddRing(points, radius, -height * 0.5f);
    AddRing(points, radius, height * 0.5f);
    Vrml97FacetShape shape(state, true, 0.0f, false, true);
    if (!shape.SetPoints(points)) return;
    const ZylRGBA colour = look.Surface(nullptr);
    if (side)
        for (int k = 0; k < kSides; ++k) {
            const int next = (k + 1) % kSides;
            const int corners[4] = {k, next, kSides + next, kSides + k};
            shape.AddPolygon(colour, 4, corners, nullptr);
        }
    if (bottom) AddDisc(shape, colour, 0, false);
    if (top) AddDisc(shape, colour, kSides, true);
    shape.Finish(look);
}

void Vrml97ConvertSphere(const Vrml97Node &sphere, const Vrml97Look &look,
                         QvTraversalState &state) {
    const Zyl4x4Matrix *matrix = Placement(state);
    if (!matrix) return;
    const SolidPlacement placement(state, *matrix);
    ZylMathVectorf a1, a2, a3;
    ZylMathPointf centre;
    placement.Matrix().GetComponents(a1, a2, a3, centre);
    const float radius =
        Float(sphere, "radius", 1.0f) * static_cast<float>(placement.Matrix().GetScale());
    AddSolid(new Zyl3DSimpleSphereRep(centre, radius, kSphereSubdivisions), look, state);
}
