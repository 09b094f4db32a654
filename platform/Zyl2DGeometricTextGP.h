// Stand-in for the host platform's geometric text primitive: a text drawn
// with a vector font at a position in the plane.
#ifndef ZYL_2D_GEOMETRIC_TEXT_GP_H
#define ZYL_2D_GEOMETRIC_TEXT_GP_H

#include "ZylFont.h"
#include "ZylGraphicPrimitive.h"
#include "ZylUnicodeString.h"

class Zyl2DGeometricTextGP : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(Zyl2DGeometricTextGP)
public:
    // Takes over the caller's reference to the font (null: a text without font, drawn as nothing).
    Zyl2DGeometricTextGP(const ZylUnicodeString &text, float x, float y,
                         const ZylTextAttributes &attributes, ZylFont *font);

    // Every output may be null. The font is the GP's (no new reference); the
    // box is where the font lays the text out (the first line's baseline
    // starts at the text's position).
    void GetTextData(ZylUnicodeString *text, ZylFont **font, ZylTextAttributes *attributes,
                     Zyl2DBox *box) const;

protected:
    ~Zyl2DGeometricTextGP() override;

private:
    ZylUnicodeString _text;
    float _x, _y;
    ZylTextAttributes _attributes;
    ZylFont *_font;
};

#endif
