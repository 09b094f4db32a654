/*
 * Reads a VRML97 appearance into a look, turns the look into byte colours and lays its texture on
 * a rep by way of the VRML 1.0 texture code. Vrml97Look::Of gathers the fields once; Surface or
 * Unlit then derives a colour, which Vrml97ApplyColour writes to an attribute set.
 * Vrml97ApplyTexture has Describe fill a temporary QvTexture2 and puts it on the state's stack for
 * one call of CreateTextureMaterial. A look points at its texture nodes without copying them, so
 * the node tree must outlive it.
 */
#include "Vrml97Appearance.h"

#include "QvTexture2.h"
#include "QvTextureMaterial.h"
#include "QvTraversalState.h"
#include "Vrml97Fields.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylGraphicMaterial.h"
#include "ZylMappingOperator.h"
#include "ZylRep.h"

#include <cstdlib>
#include <cstring>

namespace {

// A colour component or opacity as a byte, clamped to [0, 1] (NaN as 0).
unsigned char ToByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value > 1.0f) value = 1.0f;
    // The cast truncates: 0.5 gives 127.5 and so 127.
    return static_cast<unsigned char>(static_cast<int>(value * 255.0f));
}

void CopyColour(const Vrml97Node &node, const char *name, float target[3]) {
    // The target's present values go in as the fallback for the field.
    const std::array<float, 3> value =
        Vrml97Fields::Floats<3>(node, name, {target[0], target[1], target[2]});
    for (int i = 0; i < 3; ++i) target[i] = value[i];
}

// The largest side of a texture image the texture path takes.
const int kMaxImageSide = 32767;

// A texture node of the VRML 1.0 texture path standing for the VRML97 one:
// the file name (the first one given) or the pixels, and the wrapping.
void Describe(const Vrml97Node &node, QvTexture2 &texture) {
    using namespace Vrml97Fields;
    texture.wrapS.value = Bool(node, "repeatS", true) ? QvTexture2::REPEAT : QvTexture2::CLAMP;
    texture.wrapT.value = Bool(node, "repeatT", true) ? QvTexture2::REPEAT : QvTexture2::CLAMP;
    if (node.type == "ImageTexture") {
        const std::vector<std::string> &urls = Strings(node, "url");
        if (!urls.empty()) texture.filename.value = urls[0].c_str();
        return;
    }
    // PixelTexture: width, height, components, then one int per pixel.
    const Vrml97Ints &image = IntList(node, "image");
    if (image.size() < 3) return;
    const long width = image[0], height = image[1], components = image[2];
    // Checked before the narrowing below: 32767 is the largest side a 16-bit short can hold.
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
        components < 1 || components > 4)
        return;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The size check above keeps this subtraction from wrapping. A 2 by 2 image needs 3 + 4 = 7
    // ints; surplus ones are ignored.
    if (image.size() - 3 < pixels) return;
    auto *block = static_cast<unsigned char *>(std::malloc(pixels * components));
    if (!block) return;
    unsigned char *next = block;
    for (size_t p = 0; p < pixels; ++p) {
        // With three components, 0xFF8000 is written as the bytes FF, 80, 00.
        const std::uint32_t value = static_cast<std::uint32_t>(image[3 + p]);
        // Most significant of the low `components` bytes first.
        for (long c = components - 1; c >= 0; --c) *next++ = (value >> (8 * c)) & 0xff;
    }
    // The old block goes only once the new one is filled; the early returns above leave the image
    // as it was.
    std::free(texture.image.pixels);
    texture.image.pixels = block;
    texture.image.width = static_cast<short>(width);
    texture.image.height = static_cast<short>(height);
    texture.image.components = static_cast<int>(components);
}

}  // namespace

Vrml97Look Vrml97Look::Of(const Vrml97Node *appearance) {
    Vrml97Look look;
    if (!appearance) return look;
    using namespace Vrml97Fields;
    if (const Vrml97Node *material = ChildOfType(*appearance, "material", "Material")) {
        look.lit = true;
        CopyColour(*material, "diffuseColor", look.diffuse);
        CopyColour(*material, "emissiveColor", look.emissive);
        look.transparency = Float(*material, "transparency", 0.0f);
    }
    // Other texture types leave the look untextured; Describe relies on this, taking whatever is
    // not an ImageTexture for a PixelTexture.
    const Vrml97Node *texture = Child(*appearance, "texture");
    if (texture && (texture->type == "ImageTexture" || texture->type == "PixelTexture"))
        look.texture = texture;
    look.textureTransform = ChildOfType(*appearance, "textureTransform", "TextureTransform");
    return look;
}

ZylRGBA Vrml97Look::Surface(const float *colour) const {
    if (!lit && !colour) return ZylRGBA{255, 255, 255, 255};
    const float *base = colour ? colour : diffuse;
    // A given colour replaces only the diffuse part. The emissive part is added to either, and
    // ToByte clamps the sum: 0.8 + 0.5 gives 255.
    return ZylRGBA{ToByte(base[0] + emissive[0]), ToByte(base[1] + emissive[1]),
                   ToByte(base[2] + emissive[2]), ToByte(1.0f - transparency)};
}

ZylRGBA Vrml97Look::Unlit(const float *colour) const {
    const unsigned char alpha = ToByte(1.0f - transparency);
    // Unlike in Surface, a given colour stands alone here, without the emissive part, but keeps
    // the material's transparency.
    if (colour) return ZylRGBA{ToByte(colour[0]), ToByte(colour[1]), ToByte(colour[2]), alpha};
    if (!lit) return ZylRGBA{255, 255, 255, 255};
    return ZylRGBA{ToByte(emissive[0]), ToByte(emissive[1]), ToByte(emissive[2]), alpha};
}

void Vrml97ApplyColour(ZylGraphicAttributeSet &set, ZylRGBA colour, int shapeType) {
    // A transparency of 0.5 gives alpha 127 and sets the flag; 0.25 gives 191 and does not.
    set.SetTransparent(colour.a < 128 ? 1 : 0);
    set.SetColorIndex(ZylGraphicAttributeSet::ExplicitColorIndex);
    set.SetRGBA(colour.r, colour.g, colour.b, colour.a);
    set.SetShapeType(shapeType >= 0 && shapeType <= 3 ? static_cast<unsigned int>(shapeType) : 0u);
}

void Vrml97ApplyTexture(ZylRep &rep, const Vrml97Look &look, QvTraversalState &state,
                        ZylMappingOperator *mapping) {
    if (!look.texture) {
        // The mapping's reference is taken over on this path too, as CreateTextureMaterial does on
        // the other.
        if (mapping) mapping->Release();
        return;
    }
    QvTexture2 texture;
    Describe(*look.texture, texture);
    // The texture path reads the texture on top of its stack; the element
    // goes again before the node does.
    state.push();
    // Stamped one level deeper than the caller's elements, so the pop below removes this one and
    // uncovers the Texture2 that was current before.
    state.addElement(QvStackTexture2, new QvStateElement(&texture));
    if (ZylGraphicMaterial *material = CreateTextureMaterial(&state, mapping))
        rep.SetGraphicMaterial(material);
    state.pop();
}
