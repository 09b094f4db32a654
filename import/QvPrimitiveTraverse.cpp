// Primitive shapes: Cone, Cylinder and Sphere become the platform's
// parametric reps, a Cube a surfacic rep of six planar four-corner faces.
// Each is placed by the service's current matrix (the radii follow only its
// scale factor), coloured by the colour rule and added under the current bag.

#include "QvAttributeConversion.h"
#include "QvCone.h"
#include "QvCube.h"
#include "QvCylinder.h"
#include "QvMaterialBinding.h"
#include "QvSphere.h"
#include "QvTextureMaterial.h"
#include "QvTraversalState.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylSurfacicRep.h"
#include "ZylVisMapping.h"

namespace {

// Sides of the cone rep and subdivisions of the sphere rep.
const int kConeSides = 16;
const int kSphereSubdivisions = 32;
// Shape type of the solid primitives (a closed solid).
const int kSolidType = 3;

// The service and its current matrix; false when there is either none.
bool CurrentPlacement(QvTraversalState *state, ZylVisMapping *&mapping,
                      const Zyl4x4Matrix *&matrix) {
    mapping = state ? state->mapping : nullptr;
    matrix = mapping ? mapping->GetCurrentMatrix() : nullptr;
    return matrix != nullptr;
}

// The base centre and apex of an axis of the given height along Y, placed by M.
void PlacedAxis(const Zyl4x4Matrix &matrix, float height, ZylMathPointf &bottom,
                ZylMathPointf &top) {
    const float half = height * 0.5f;
    bottom = ZylMathPointf(0.0f, -half, 0.0f);
    top = ZylMathPointf(0.0f, half, 0.0f);
    matrix.multiply(bottom);
    matrix.multiply(top);
}

// The rep's own attribute set with the current colour and the type.
void Colour(ZylRep &rep, int type) {
    ZylGraphicAttributeSet set;
    rep.GetGraphicAttributeSet(set);
    ApplyCurrentColor(set, type);
    rep.SetGraphicAttributeSet(set);
}

}  // namespace

void QvCone::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping;
    const Zyl4x4Matrix *matrix;
    if (!CurrentPlacement(state, mapping, matrix)) return;
    const float radius = bottomRadius.value * static_cast<float>(matrix->GetScale());
    ZylMathPointf bottom, top;
    PlacedAxis(*matrix, height.value, bottom, top);
    Zyl3DSimpleConeRep *rep = new Zyl3DSimpleConeRep(bottom, top, radius, kConeSides);
    SetCurrentColor(state, 0, 0);
    currentObjectType = kSolidType;
    Colour(*rep, currentObjectType);
    ApplyTextureMaterial(*rep, state);
    state->budget.AddChild(*mapping, rep);
}

void QvCylinder::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping;
    const Zyl4x4Matrix *matrix;
    if (!CurrentPlacement(state, mapping, matrix)) return;
    const float r = radius.value * static_cast<float>(matrix->GetScale());
    ZylMathPointf bottom, top;
    PlacedAxis(*matrix, height.value, bottom, top);
    // Null for a negative or non-finite radius: nothing is added then.
    Zyl3DCylinderRep *rep = Zyl3DCylinderRep::CreateRep(bottom, top, r, nullptr);
    if (!rep) return;
    SetCurrentColor(state, 0, 0);
    Colour(*rep, kSolidType);
    ApplyTextureMaterial(*rep, state);
    state->budget.AddChild(*mapping, rep);
}

void QvSphere::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping;
    const Zyl4x4Matrix *matrix;
    if (!CurrentPlacement(state, mapping, matrix)) return;
    ZylMathVectorf a1, a2, a3;
    ZylMathPointf centre;
    matrix->GetComponents(a1, a2, a3, centre);
    const float r = radius.value * static_cast<float>(matrix->GetScale());
    Zyl3DSimpleSphereRep *rep = new Zyl3DSimpleSphereRep(centre, r, kSphereSubdivisions);
    SetCurrentColor(state, 0, 0);
    currentObjectType = kSolidType;
    Colour(*rep, currentObjectType);
    ApplyTextureMaterial(*rep, state);
    state->budget.AddChild(*mapping, rep);
}

namespace {

// The six faces of a cube: the axis of the normal (0 = a1, 1 = a2, 2 = a3)
// with its sign, and the signs of the four corners along a1, a2, a3, counter-
// clockwise seen from outside for a right-handed frame.
struct CubeFace {
    int normalAxis;
    float normalSign;
    float corners[4][3];
};

const CubeFace kCubeFaces[6] = {
    {2, 1.0f, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
    {2, -1.0f, {{1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}}},
    {0, -1.0f, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
    {0, 1.0f, {{1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {1, 1, -1}}},
    {1, 1.0f, {{1, 1, 1}, {1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}}},
    {1, -1.0f, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
};

// True when the current MaterialBinding gives each face a material of its own.
bool ColoursPerFace(const QvTraversalState *state) {
    if (!state) return false;
    const QvMaterialBinding *binding =
        dynamic_cast<const QvMaterialBinding *>(state->getTopNode(QvStackMaterialBinding));
    return binding && binding->value.value != QvMaterialBinding::DEFAULT &&
           binding->value.value != QvMaterialBinding::OVERALL;
}

}  // namespace

void QvCube::traverse(QvTraversalState *state) {
    ZylVisMapping *mapping;
    const Zyl4x4Matrix *matrix;
    if (!CurrentPlacement(state, mapping, matrix)) return;
    ZylMathVectorf axes[3];
    ZylMathPointf origin;
    matrix->GetComponents(axes[0], axes[1], axes[2], origin);
    const float halves[3] = {width.value * 0.5f, height.value * 0.5f, depth.value * 0.5f};
    const ZylMathVectorf edges[3] = {halves[0] * axes[0], halves[1] * axes[1], halves[2] * axes[2]};

    const bool perFace = ColoursPerFace(state);
    ZylGraphicAttributeSet sets[6];
    for (int face = 0; face < 6; ++face) {
        SetCurrentColor(state, perFace ? face : 0, 0);
        sets[face].SetDefault();
        ApplyCurrentColor(sets[face], kSolidType);
    }

    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->SetGeomSag(0.0f);
    const ZylMathVectorf diagonal = edges[0] + edges[1] + edges[2];
    rep->SetBoundingElement(Zyl3DBoundingSphere(origin, static_cast<float>(diagonal.Norm()), 0.0f));

    // A mirroring matrix turns the corners' order round: they are then taken
    // the other way, so that each face stays counter-clockwise seen from
    // outside (the side its normal points to).
    const bool mirrored = axes[1].Cross(axes[2]).Dot(axes[0]) < 0;
    static const int fanOffsets[4] = {0, 3, 6, 9};
    static const int fanSizes[1] = {4};
    for (int face = 0; face < 6; ++face) {
        const CubeFace &layout = kCubeFaces[face];
        float corners[12];
        for (int corner = 0; corner < 4; ++corner) {
            const float *sign = layout.corners[mirrored ? (4 - corner) % 4 : corner];
            const ZylMathPointf point =
                origin + sign[0] * edges[0] + sign[1] * edges[1] + sign[2] * edges[2];
            point.GetCoord(corners + 3 * corner);
        }
        const ZylMathDirectionf normal(layout.normalSign * axes[layout.normalAxis]);
        const float normalFloats[3] = {normal.x, normal.y, normal.z};
        rep->AddFace(new Zyl3DPlanarFaceGP(corners, 12, normalFloats, nullptr, 0, nullptr, 0,
                                           nullptr, fanOffsets, 1, fanSizes, nullptr, 3, 21,
                                           nullptr, nullptr),
                     sets[face]);
    }
    rep->SetGraphicAttributeSet(sets[0]);
    ApplyTextureMaterial(*rep, state);
    state->budget.AddChild(*mapping, rep);
}
