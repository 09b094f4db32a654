// Colours and materials of the writer: Material nodes from colour indices or
// explicit colours, colour inheritance, per-face attribute sets, edit mode.

#include "ZylColorMap.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylVrmlOptions.h"
#include "ZylVrmlTextBlock.h"

void ZylVrmlOptions::SetColor(unsigned int colorIndex, int transparent,
                              ZylGraphicAttributeSet *attributes, int emissive) {
    // A rep that imposes its colour on its subtree has written it already.
    if (inheritanceMode != 0 || file == nullptr) return;
    // An explicit colour needs the attributes and an indexed one needs the colour map; without its
    // source, nothing is written.
    const bool explicitColor = colorIndex == ZylGraphicAttributeSet::ExplicitColorIndex;
    if (!(explicitColor && attributes != nullptr) && (colorMap == nullptr || explicitColor)) return;

    ZylVrmlTextBlock out(file);
    if (emissive == 0)
        out.Literal("Material {\ndiffuseColor ");
    else
        out.Literal("Material {\nemissiveColor ");
    if (explicitColor) {
        // Byte channels become fractions of one: 255 gives 1 and 51 gives 0.2.
        out.General(attributes->GetRed() / 255.0);
        out.Char(' ');
        out.General(attributes->GetGreen() / 255.0);
        out.Char(' ');
        out.General(attributes->GetBlue() / 255.0);
        out.Char('\n');
    } else {
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        colorMap->GetColor(colorIndex, red, green, blue);
        out.General(red);
        out.Char(' ');
        out.General(green);
        out.Char(' ');
        out.General(blue);
        out.Literal(" \n");  // the colour-map form keeps a blank before the line end
    }
    if (transparent != 0) out.Literal("transparency 0.5\n");
    out.Literal("}\n");
}

void ZylVrmlOptions::SetInheritanceMode(int mode) { inheritanceMode = mode; }

int ZylVrmlOptions::GetInheritanceMode() const { return inheritanceMode; }

// Keeps only the pointer, so the array must outlive the face-by-face calls; the index restarts so
// that the next WriteFaceGpAttribute takes entry 0.
void ZylVrmlOptions::SetSurfacicRepAttrinbute(ZylGraphicAttributeSet *attributes, int count) {
    faceAttributes = attributes;
    faceAttributeCount = count;
    faceAttributeIndex = 0;
}

void ZylVrmlOptions::UnSetSurfacicRepAttrinbute() {
    faceAttributes = nullptr;
    faceAttributeIndex = 0;
    faceAttributeCount = 0;
}

// Returns 0 to go on, 1 for a face not to be shown and 2 when the entries have run out. With two
// entries, the first two calls use entries 0 and 1, the third returns 2 and drops the array, and
// later calls return 0 without writing a colour.
int ZylVrmlOptions::WriteFaceGpAttribute() {
    if (faceAttributes == nullptr || faceAttributeCount <= 0) {
        ++faceAttributeIndex;
        return 0;
    }
    if (faceAttributeIndex < 0 || faceAttributeIndex >= faceAttributeCount) {
        UnSetSurfacicRepAttrinbute();
        return 2;
    }
    ZylGraphicAttributeSet *entry = faceAttributes + faceAttributeIndex;
    // Advances before the no-show test, so a hidden face still uses up its entry and later faces
    // keep theirs.
    ++faceAttributeIndex;
    if (entry->IsNoShow()) return 1;
    // Under colour inheritance SetColor writes nothing, yet the entry counts as used.
    SetColor(entry->GetColorIndex(), entry->IsTransparent(), entry, 0);
    return 0;
}

void ZylVrmlOptions::SetEditMode(int mode) { editMode = mode; }
