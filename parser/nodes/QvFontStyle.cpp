#include "QvFontStyle.h"

#include "QvFieldTable.h"

QV_NODE_CLASS_DATA(QvFontStyle)

QvFontStyle::QvFontStyle() {
    bool first = beginRegistration(classFieldTable, firstInstance);
    isBuiltIn = 1;
    registerField(classFieldTable, first, "size", size);
    registerField(classFieldTable, first, "style", style);
    registerField(classFieldTable, first, "family", family);

    size.value = 10.0f;
    style.value = NONE;
    family.value = SERIF;

    if (first) {
        classFieldTable->addEnumValue("Family", "SERIF", 0);
        classFieldTable->addEnumValue("Family", "SANS", 1);
        classFieldTable->addEnumValue("Family", "TYPEWRITER", 2);
        classFieldTable->addEnumValue("Style", "NONE", 1);
        classFieldTable->addEnumValue("Style", "BOLD", 2);
        classFieldTable->addEnumValue("Style", "ITALIC", 3);
    }
    attachEnumTable(classFieldTable, "Family", family);
    attachEnumTable(classFieldTable, "Style", style);
}

QvFontStyle::~QvFontStyle() {}
