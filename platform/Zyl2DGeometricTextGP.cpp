/*
 * Keeps a text with its position, attributes and font, and hands them out on request. The
 * constructor stores the font pointer without adding a reference, and the destructor gives that
 * reference back.
 */
#include "Zyl2DGeometricTextGP.h"

ZYL_IMPLEMENT_CLASS(Zyl2DGeometricTextGP, ZylGraphicPrimitive)

Zyl2DGeometricTextGP::Zyl2DGeometricTextGP(const ZylUnicodeString &text, float x, float y,
                                           const ZylTextAttributes &attributes, ZylFont *font)
    : _text(text), _x(x), _y(y), _attributes(attributes), _font(font) {}

Zyl2DGeometricTextGP::~Zyl2DGeometricTextGP() { ZylRelease(_font); }

void Zyl2DGeometricTextGP::GetTextData(ZylUnicodeString *text, ZylFont **font,
                                       ZylTextAttributes *attributes, Zyl2DBox *box) const {
    if (text) *text = _text;
    if (font) *font = _font;
    if (attributes) *attributes = _attributes;
    if (box) {
        if (_font) {
            *box = _font->ComputeExtent(_text, _attributes, _x, _y);
        } else {
            // Without a font there is no extent to compute, so the box shrinks to the text's
            // position.
            box->xMin = box->xMax = _x;
            box->yMin = box->yMax = _y;
        }
    }
}
