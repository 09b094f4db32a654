/*
 * Holds one counted reference to a pixel image from construction to destruction.
 */
#include "ZylTexturePixelImage.h"

ZYL_IMPLEMENT_CLASS(ZylTexturePixelImage, ZylBaseUnknown)

ZylTexturePixelImage::ZylTexturePixelImage(int width, int height, int format,
                                           const unsigned char *pixels)
    : _image(new ZylPixelImage(width, height, format, pixels)) {}

ZylTexturePixelImage::ZylTexturePixelImage(ZylPixelImage *image)
    : _image(image ? image : new ZylPixelImage(0, 0, 0, nullptr)) {
    // Only a passed image needs another reference; one made here is simply released by the
    // destructor.
    if (image) image->AddRef();
}

ZylTexturePixelImage::~ZylTexturePixelImage() { _image->Release(); }
