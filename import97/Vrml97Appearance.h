// What a Shape's Appearance gives its geometry: the colours of the Material
// and the texture. Surfaces without a Material are unlit white; with one they
// show the diffuse colour (or the Color node's, which replaces it) with the
// emissive colour added, at the material's opacity. Lines and points are
// never lit: they show their Color node's colours, else the emissive colour
// (white without a Material).
#ifndef VRML97_APPEARANCE_H
#define VRML97_APPEARANCE_H

#include "ZylFacetColourGroups.h"

class QvTraversalState;
class ZylGraphicAttributeSet;
class ZylMappingOperator;
class ZylRep;
struct Vrml97Node;

struct Vrml97Look {
    bool lit = false;  // the Shape has a Material
    float diffuse[3] = {0.8f, 0.8f, 0.8f};
    float emissive[3] = {0.0f, 0.0f, 0.0f};
    float transparency = 0.0f;
    // An ImageTexture or PixelTexture, or null.
    const Vrml97Node *texture = nullptr;
    // The Appearance's TextureTransform, or null.
    const Vrml97Node *textureTransform = nullptr;

    // The look of a Shape's appearance field (null: no Appearance).
    static Vrml97Look Of(const Vrml97Node *appearance);

    // The colour of a surface; `colour` (three floats) is a Color node's
    // value for the face or vertex, or null.
    ZylRGBA Surface(const float *colour) const;
    // The colour of a line or point.
    ZylRGBA Unlit(const float *colour) const;
};

// Writes the colour into the set as the explicit colour, transparent when
// the opacity is below one half, with the shape type (0..3).
void Vrml97ApplyColour(ZylGraphicAttributeSet &set, ZylRGBA colour, int shapeType);

// Gives the rep the textured material of the look's texture through the
// import's texture path, when it has a texture that can be used, laid by
// `mapping` (the caller's reference, taken over; null: the default mapping).
void Vrml97ApplyTexture(ZylRep &rep, const Vrml97Look &look, QvTraversalState &state,
                        ZylMappingOperator *mapping = nullptr);

#endif
