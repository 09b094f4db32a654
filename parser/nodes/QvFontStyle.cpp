/*
 * Registers a font node's size, style and family, defaulting to size 10, no style and serif.
 */
#include "QvFontStyle.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvFontStyle)

QvFontStyle::QvFontStyle() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("size", size);
    fields.add("style", style);
    fields.add("family", family);

    size.value = 10.0f;
    style.value = NONE;
    family.value = SERIF;

    // These numbers must match the Family and Style enums in the header; Family starts at 0 but
    // Style starts at 1.
    fields.addEnumValue("Family", "SERIF", 0);
    fields.addEnumValue("Family", "SANS", 1);
    fields.addEnumValue("Family", "TYPEWRITER", 2);
    fields.addEnumValue("Style", "NONE", 1);
    fields.addEnumValue("Style", "BOLD", 2);
    fields.addEnumValue("Style", "ITALIC", 3);
    fields.attachEnumTable("Family", family);
    fields.attachEnumTable("Style", style);
}

QvFontStyle::~QvFontStyle() {}
