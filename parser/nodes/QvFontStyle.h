#ifndef QV_FONT_STYLE_H
#define QV_FONT_STYLE_H

#include "QvNodeClass.h"
#include "QvSFBitMask.h"
#include "QvSFEnum.h"
#include "QvSFFloat.h"

// Holds the family before the style; the fields are registered the other way
// round (size, style, family), which is the order that counts for reading.
class QvFontStyle : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvFontStyle)

    enum Family { SERIF = 0, SANS = 1, TYPEWRITER = 2 };
    enum Style { NONE = 1, BOLD = 2, ITALIC = 3 };

    QvSFFloat size;
    QvSFEnum family;
    QvSFBitMask style;
};

#endif
