// What the shape conversions share: the conversion values and the colour
// rule that turns the current Material into a colour. The values are per
// thread, so that imports on several threads at once do not see each other's.
// They are read for every face: declared as plain thread-local data (no
// initialisation on first use) in the initial-exec model, each read is one
// load from the thread block, without a call.
#ifndef QV_ATTRIBUTE_CONVERSION_H
#define QV_ATTRIBUTE_CONVERSION_H

#define QV_CONVERSION_VALUE __thread __attribute__((tls_model("initial-exec")))

class QvTraversalState;
class ZylGraphicAttributeSet;

// Red, green, blue, alpha of the last colour computation.
extern QV_CONVERSION_VALUE unsigned char currentColor[4];
// 1 when that computation found the material transparent.
extern QV_CONVERSION_VALUE int currentTransparent;
// Vertex order handed to the facet service for the last face set.
extern QV_CONVERSION_VALUE int currentVertexOrder;
// Facet object type of the last face set, cone or sphere; the type of later
// line and point reps.
extern QV_CONVERSION_VALUE int currentObjectType;

// Back to the values at load (all zero), on the calling thread; every import
// starts with them, so that what it makes does not depend on an earlier one.
void QvResetConversionValues();

// Sets currentColor and currentTransparent from the current Material's value
// `index` (0 when outside its diffuse list). With emissiveFirst a non-black
// emissive colour is taken as it is (line and point sets); otherwise a dark
// diffuse colour is averaged with the emissive one. Components and the
// transparency are clamped to [0, 1] (NaN to 0) before they become bytes.
// Without a Material: (55, 55, 55, 255), opaque.
void SetCurrentColor(QvTraversalState *state, int index, int emissiveFirst);

// Writes the current colour, the transparency flag and the shape type (0..3;
// any other value clears it) into the set, with the explicit colour index.
void ApplyCurrentColor(ZylGraphicAttributeSet &set, int type);

#endif
