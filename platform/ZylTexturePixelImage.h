// Stand-in for the host platform's texture image: the picture a material
// maps onto its rep. It holds one reference to a pixel image (see
// ZylPixelImage for the pixel layout and the format numbers).
#ifndef ZYL_TEXTURE_PIXEL_IMAGE_H
#define ZYL_TEXTURE_PIXEL_IMAGE_H

#include "ZylPixelImage.h"

class ZylTexturePixelImage : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylTexturePixelImage)
public:
    // A texture of its own copy of the pixels (an empty one for arguments
    // ZylPixelImage refuses).
    ZylTexturePixelImage(int width, int height, int format, const unsigned char *pixels);
    // A texture showing `image`, which gets one more reference (the caller
    // keeps its own); null gives an empty texture.
    explicit ZylTexturePixelImage(ZylPixelImage *image);
    ZylTexturePixelImage(const ZylTexturePixelImage &) = delete;
    ZylTexturePixelImage &operator=(const ZylTexturePixelImage &) = delete;

    // Never null.
    const ZylPixelImage *GetPixelImage() const { return _image; }
    int IsEmpty() const { return _image->IsEmpty(); }
    int GetWidth() const { return _image->GetWidth(); }
    int GetHeight() const { return _image->GetHeight(); }
    int GetFormat() const { return _image->GetFormat(); }

protected:
    ~ZylTexturePixelImage() override;

private:
    ZylPixelImage *_image;
};

#endif
