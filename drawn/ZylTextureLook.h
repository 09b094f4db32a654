// How a textured face looks, one rule for the glTF writer and the renderer:
// - a coloured texture (RGB or RGBA) shows its own colours: the face's colour
//   is replaced by white, its alpha kept;
// - a grey texture (luminance, with or without alpha) shades the face's colour;
// - the texture's alpha multiplies the face's: an image whose alpha is only 0
//   or 255 cuts the face out where it is 0 (a mask), any other alpha below 255
//   blends it.
#ifndef ZYL_TEXTURE_LOOK_H
#define ZYL_TEXTURE_LOOK_H

#include "ZylDrawnColor.h"
#include "ZylVrmlExport.h"

class ZylPixelImage;

enum class ZylTextureAlpha {
    Opaque,  // no alpha, or every alpha 255
    Mask,    // every alpha 0 or 255, some 0
    Blend,   // some alpha strictly between 0 and 255
};

// The alpha of the image's pixels (an empty image is opaque).
ZYL_VRML_API ZylTextureAlpha ZylTextureAlphaOf(const ZylPixelImage &image);

// True for an RGB or RGBA image.
ZYL_VRML_API bool ZylTextureIsColoured(const ZylPixelImage &image);

// The colour the texture is multiplied by on a face drawn in `face`.
ZYL_VRML_API ZylDrawnColor ZylTexturedFaceColor(const ZylDrawnColor &face, bool colouredTexture);

#endif
