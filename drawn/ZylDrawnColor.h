// The colours a rep tree is drawn in, one rule for every output: the VRML
// writer's Materials decide, and the glTF writer and the renderer show the
// same.
//
// - A rep imposes its colour on its subtree when its flag word says so for
//   its class: a bag (not a level-of-detail bag), a Lum, a custom or a
//   surfacic rep by the inherit or locked colour flag (0x004, 0x400), a
//   wire rep when its flag word's low 24 bits are exactly the inherit flag.
//   The outermost imposing rep holds for everything below it.
// - An attribute set shows its explicit colour (colour index 255: the
//   red, green and blue bytes) or its colour-map entry. Its transparency
//   bit makes it half transparent, whatever the alpha byte: the VRML writer
//   writes "transparency 0.5" for it, so its alpha is 0.5 (blended);
//   without the bit it is opaque. Colours the module's import made carry
//   their opacity in the alpha byte, which glTF and pictures of an import
//   show (ZylDrawnColorOf's `alphaIsOpacity`).
// - A face of a surfacic rep shows its own attribute set; a face marked not
//   to show is still drawn, in the colour in force before it (the previous
//   shown face's, or the rep's own for the first faces), as the VRML file
//   gives it no Material of its own.
#ifndef ZYL_DRAWN_COLOR_H
#define ZYL_DRAWN_COLOR_H

#include "ZylGraphicAttributeSet.h"
#include "ZylVrmlExport.h"

class ZylColorMap;
class ZylRep;
class ZylSurfacicRep;

// True when the rep gives its colour to its whole subtree (itself included).
ZYL_VRML_API bool ZylImposesColor(const ZylRep &rep);

// The alpha of a colour whose transparency bit is set: 1 - the VRML writer's transparency.
constexpr float kZylDrawnTransparentAlpha = 0.5f;

struct ZylDrawnColor {
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 1.0f;
    bool blended = false;  // drawn alpha-blended (the transparency bit)

    bool operator==(const ZylDrawnColor &o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha &&
               blended == o.blended;
    }
    bool operator!=(const ZylDrawnColor &o) const { return !(*this == o); }
};

// The colour an attribute set is drawn in. `alphaIsOpacity`: the sets come
// from the module's import, whose explicit colours carry 1 - the file's
// transparency in their alpha byte; such a colour with an alpha below 255 is
// blended with that alpha (a host's alpha byte means nothing: it is not
// written, so by default only the transparency bit counts).
ZYL_VRML_API ZylDrawnColor ZylDrawnColorOf(const ZylGraphicAttributeSet &attributes,
                                           const ZylColorMap &colorMap,
                                           bool alphaIsOpacity = false);

// The attribute sets the faces of one surfacic rep are drawn with. Ask for
// the faces in increasing order (as a writer goes through them).
class ZYL_VRML_API ZylDrawnFaceColors {
public:
    // `imposed`: the colour imposed on the rep (the walk's), or null.
    ZylDrawnFaceColors(const ZylSurfacicRep &rep, const ZylGraphicAttributeSet *imposed);

    const ZylGraphicAttributeSet &Of(int face);

private:
    const ZylSurfacicRep &_rep;
    const ZylGraphicAttributeSet *_imposed;
    ZylGraphicAttributeSet _inForce;
};

#endif
