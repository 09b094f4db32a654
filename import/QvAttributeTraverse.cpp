// Attribute nodes: each puts itself on its stack of the traversal state,
// where the shapes after it find it. The colour rule that reads the current
// Material lives here too.

#include "QvAttributeConversion.h"
#include "QvCoordinate3.h"
#include "QvFontStyle.h"
#include "QvLightRecording.h"
#include "QvLights.h"
#include "QvMaterial.h"
#include "QvMaterialBinding.h"
#include "QvNormal.h"
#include "QvNormalBinding.h"
#include "QvShapeHints.h"
#include "QvTexture2.h"
#include "QvTexture2Transform.h"
#include "QvTextureCoordinate2.h"
#include "QvTraversalState.h"
#include "ZylGraphicAttributeSet.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The initialisers have to be constants, since __thread takes no initialiser that runs code. Every
// thread begins with its own zeroed copy.
QV_CONVERSION_VALUE unsigned char currentColor[4] = {0, 0, 0, 0};
QV_CONVERSION_VALUE int currentTransparent = 0;
QV_CONVERSION_VALUE int currentVertexOrder = 0;
QV_CONVERSION_VALUE int currentObjectType = 0;

// Must clear every value defined above: one left out would carry over from an earlier import on
// the same thread.
void QvResetConversionValues() {
    for (unsigned char &component : currentColor) component = 0;
    currentTransparent = 0;
    currentVertexOrder = 0;
    currentObjectType = 0;
}

namespace {

// Allocates one stack element for the node. The state receives it through addElement; without a
// state it is deleted at once, so callers may pass null. `kind` tells apart nodes that share a
// stack, as the three lights do.
void Record(QvNode *node, QvTraversalState *state, int stack, int kind = 0) {
    QvStateElement *element = new QvStateElement(node, kind);
    if (state)
        state->addElement(stack, element);
    else
        delete element;
}

// A colour component or opacity as a byte: clamped to [0, 1] first (NaN
// counts as 0), so that values out of range saturate instead of wrapping.
unsigned char ToByte(float value) {
    // The negated test is what catches NaN, for which every comparison is false; `value <= 0.0f`
    // would let it through to the cast. The cast cuts the fraction off, so 0.5 gives 127, not 128.
    if (!(value > 0.0f)) return 0;
    if (value > 1.0f) value = 1.0f;
    return static_cast<unsigned char>(static_cast<int>(value * 255.0f));
}

struct Rgb {
    float r, g, b;
};

// Value `index` of a colour list; the fallback when the list is empty.
Rgb ColorAt(const QvMFColor &colors, int index, Rgb fallback) {
    // A positive count with a null array is treated as empty too. An index outside a filled list
    // reads value 0, not the fallback.
    if (colors.num <= 0 || !colors.values) return fallback;
    if (index < 0 || index >= colors.num) index = 0;
    const float *c = colors.values[index];
    return Rgb{c[0], c[1], c[2]};
}

}  // namespace

// Leaves its result in the thread's conversion values, where ApplyCurrentColor picks it up. With a
// null state it changes nothing, so the colour of the previous call stays in force.
void SetCurrentColor(QvTraversalState *state, int index, int emissiveFirst) {
    if (!state) return;
    // The cast gives null both when there is no node and when the node is of another class; either
    // way the fixed grey applies.
    QvMaterial *material = dynamic_cast<QvMaterial *>(state->getTopNode(QvStackMaterial));
    if (!material) {
        currentColor[0] = currentColor[1] = currentColor[2] = 55;
        currentColor[3] = 255;
        currentTransparent = 0;
        return;
    }
    const int diffuseCount = material->diffuseColor.num;
    const int emissiveCount = material->emissiveColor.num;
    const int transparencyCount = material->transparency.num;
    // The diffuse list alone decides whether the index counts. With one diffuse and five emissive
    // values, index 3 becomes 0 here, so the first emissive value is used as well.
    if (index < 0 || index >= diffuseCount) index = 0;

    // An empty list (given as [] in the file) reads as the field's default.
    const Rgb emissive =
        ColorAt(material->emissiveColor, index < emissiveCount ? index : 0, Rgb{0.0f, 0.0f, 0.0f});
    Rgb colour;
    if (emissiveFirst && (emissive.r != 0.0f || emissive.g != 0.0f || emissive.b != 0.0f)) {
        colour = emissive;
    } else {
        const Rgb diffuse = ColorAt(material->diffuseColor, index, Rgb{0.8f, 0.8f, 0.8f});
        // All three components must be dark; one above 0.25 keeps the diffuse colour unmixed.
        // Diffuse (0.2, 0.2, 0.2) with emissive (0.8, 0, 0) gives (0.5, 0.1, 0.1), stored as bytes
        // 127, 25, 25. With a black emissive colour the average halves the diffuse one.
        if (diffuse.r <= 0.25f && diffuse.g <= 0.25f && diffuse.b <= 0.25f)
            colour = Rgb{(diffuse.r + emissive.r) * 0.5f, (diffuse.g + emissive.g) * 0.5f,
                         (diffuse.b + emissive.b) * 0.5f};
        else
            colour = diffuse;
    }
    // Stays opaque when the list is empty. A transparency of 0.25 becomes an opacity of 0.75,
    // stored as alpha 191.
    float transparency = 0.0f;
    if (transparencyCount > 0 && material->transparency.values)
        transparency = material->transparency.values[index < transparencyCount ? index : 0];

    currentColor[0] = ToByte(colour.r);
    currentColor[1] = ToByte(colour.g);
    currentColor[2] = ToByte(colour.b);
    currentColor[3] = ToByte(1.0f - transparency);
    currentTransparent =
        index < transparencyCount && material->transparency.values[index] >= 0.5f ? 1 : 0;
}

// Call SetCurrentColor first on the same thread: this only copies what the last computation left,
// and does not look at the Material itself.
void ApplyCurrentColor(ZylGraphicAttributeSet &set, int type) {
    set.SetTransparent(currentTransparent);
    set.SetColorIndex(ZylGraphicAttributeSet::ExplicitColorIndex);
    set.SetRGBA(currentColor[0], currentColor[1], currentColor[2], currentColor[3]);
    if (type >= 0 && type <= 3)
        set.SetShapeType(static_cast<unsigned int>(type));
    else
        set.SetShapeType(0);
}

void QvCoordinate3::traverse(QvTraversalState *state) { Record(this, state, QvStackCoordinate3); }
void QvFontStyle::traverse(QvTraversalState *state) { Record(this, state, QvStackFontStyle); }
namespace {

// What the three light nodes share.
template <class Light>
ZylVrmlLight LightOf(const Light &node, ZylVrmlLight::Kind kind) {
    // A template because it reads the fields by name from three node classes. Position, direction
    // and angles are left to the callers, as not every light has them.
    ZylVrmlLight light;
    light.kind = kind;
    light.name = node.getName().getString();
    light.on = node.on.value;
    std::copy(node.color.value, node.color.value + 3, light.color);
    light.intensity = node.intensity.value;
    return light;
}

}  // namespace

// Lights are kept in the state but light no rep: counted as left out, and
// recorded for the result.
void QvDirectionalLight::traverse(QvTraversalState *state) {
    // Record accepts a null state but the lines after it dereference the state, so the check has
    // to stay between them. The other two lights follow the same order.
    Record(this, state, QvStackLight, QvKindDirectionalLight);
    if (!state) return;
    state->leaveOut("DirectionalLight");
    ZylVrmlLight light = LightOf(*this, ZylVrmlLight::Kind::Directional);
    std::copy(direction.value, direction.value + 3, light.direction);
    QvRecordLight(*state, std::move(light));
}
void QvPointLight::traverse(QvTraversalState *state) {
    Record(this, state, QvStackLight, QvKindPointLight);
    if (!state) return;
    state->leaveOut("PointLight");
    ZylVrmlLight light = LightOf(*this, ZylVrmlLight::Kind::Point);
    std::copy(location.value, location.value + 3, light.location);
    QvRecordLight(*state, std::move(light));
}
void QvSpotLight::traverse(QvTraversalState *state) {
    Record(this, state, QvStackLight, QvKindSpotLight);
    if (!state) return;
    state->leaveOut("SpotLight");
    ZylVrmlLight light = LightOf(*this, ZylVrmlLight::Kind::Spot);
    std::copy(location.value, location.value + 3, light.location);
    std::copy(direction.value, direction.value + 3, light.direction);
    light.cutOffAngle = cutOffAngle.value;
    light.beamWidth = cutOffAngle.value;
    QvRecordLight(*state, std::move(light));
}
void QvMaterialBinding::traverse(QvTraversalState *state) {
    Record(this, state, QvStackMaterialBinding);
}
// This is the stack SetCurrentColor reads: shapes traversed later take their colour from its top
// node.
void QvMaterial::traverse(QvTraversalState *state) { Record(this, state, QvStackMaterial); }
void QvNormalBinding::traverse(QvTraversalState *state) {
    Record(this, state, QvStackNormalBinding);
}
void QvNormal::traverse(QvTraversalState *state) { Record(this, state, QvStackNormal); }
void QvShapeHints::traverse(QvTraversalState *state) { Record(this, state, QvStackShapeHints); }
void QvTexture2::traverse(QvTraversalState *state) { Record(this, state, QvStackTexture2); }
void QvTexture2Transform::traverse(QvTraversalState *state) {
    Record(this, state, QvStackTexture2Transformation);
}
void QvTextureCoordinate2::traverse(QvTraversalState *state) {
    Record(this, state, QvStackTextureCoordinate2);
}
