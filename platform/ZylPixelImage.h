// Stand-in for the host platform's pixel image: a reference-counted block of
// width x height pixels, one byte per component, rows from the bottom row up
// (the order of VRML's SFImage and of GL textures).
//
// Pixel formats by number: 0 luminance, 1 luminance and alpha, 2 RGB,
// 3 RGBA (the number of components less one).
#ifndef ZYL_PIXEL_IMAGE_H
#define ZYL_PIXEL_IMAGE_H

#include "ZylBaseUnknown.h"

#include <cstddef>
#include <memory>

class ZylPixelImage : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ZylPixelImage)
public:
    // No image is larger than this many pixels.
    static constexpr long MaxPixels = 1L << 28;

    // Copies the pixels. Sizes below 1, a format outside 0..3, no pixels or
    // more than MaxPixels pixels give an empty image.
    ZylPixelImage(int width, int height, int format, const unsigned char *pixels);
    // Takes over `pixels`, which holds ByteCount(width, height, format) bytes;
    // arguments that give no byte count give an empty image.
    ZylPixelImage(int width, int height, int format, std::unique_ptr<unsigned char[]> pixels);
    ZylPixelImage(const ZylPixelImage &) = delete;
    ZylPixelImage &operator=(const ZylPixelImage &) = delete;

    int IsEmpty() const { return _pixels == nullptr; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    int GetFormat() const { return _format; }
    int GetComponentCount() const { return _format + 1; }
    // Null when empty.
    const unsigned char *GetPixels() const { return _pixels.get(); }
    std::size_t GetByteCount() const { return ByteCount(_width, _height, _format); }

    // The bytes an image of that size and format takes; 0 for arguments that
    // make no image (see the first constructor).
    static std::size_t ByteCount(int width, int height, int format);

protected:
    ~ZylPixelImage() override = default;

private:
    void MakeEmpty();

    int _width = 0, _height = 0, _format = 0;
    std::unique_ptr<unsigned char[]> _pixels;
};

#endif
