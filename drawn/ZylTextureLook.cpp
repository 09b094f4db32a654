/*
 * Classifies a texture by scanning its alpha bytes, and picks the face colour that the texture
 * then multiplies.
 */
#include "ZylTextureLook.h"

#include "ZylPixelImage.h"

#include <cstddef>

ZylTextureAlpha ZylTextureAlphaOf(const ZylPixelImage &image) {
    const int components = image.GetComponentCount();
    const unsigned char *pixels = image.GetPixels();
    if (!pixels || (components != 2 && components != 4)) return ZylTextureAlpha::Opaque;
    // Widened before multiplying, so a large image's pixel count does not overflow int.
    const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    bool cut = false;
    for (size_t i = 0; i < count; ++i) {
        // Alpha is a pixel's last component: with 4 components, pixel 2 has it at byte 11. A
        // partial value settles Blend at once; a 0 must wait for the full scan.
        const unsigned char alpha = pixels[i * components + components - 1];
        if (alpha != 0 && alpha != 255) return ZylTextureAlpha::Blend;
        cut = cut || alpha == 0;
    }
    return cut ? ZylTextureAlpha::Mask : ZylTextureAlpha::Opaque;
}

bool ZylTextureIsColoured(const ZylPixelImage &image) { return image.GetComponentCount() >= 3; }

ZylDrawnColor ZylTexturedFaceColor(const ZylDrawnColor &face, bool colouredTexture) {
    if (!colouredTexture) return face;
    ZylDrawnColor white = face;
    white.red = white.green = white.blue = 1.0f;
    return white;
}
