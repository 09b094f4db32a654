/*
 * Both constructors, copying or taking over the pixels, use ByteCount to judge the arguments and
 * fall back to MakeEmpty, so an image either has pixels with a valid size and format or is wholly
 * empty.
 */
#include "ZylPixelImage.h"

#include <cstring>
#include <utility>

ZYL_IMPLEMENT_CLASS(ZylPixelImage, ZylBaseUnknown)

std::size_t ZylPixelImage::ByteCount(int width, int height, int format) {
    if (width < 1 || height < 1 || format < 0 || format > 3) return 0;
    const long pixels = static_cast<long>(width) * height;  // at most 2^62
    if (pixels > MaxPixels) return 0;
    // Format plus one is the component count: 2 x 3 pixels of format 2 take 6 * 3 = 18 bytes.
    return static_cast<std::size_t>(pixels) * static_cast<std::size_t>(format + 1);
}

ZylPixelImage::ZylPixelImage(int width, int height, int format, const unsigned char *pixels)
    : _width(width), _height(height), _format(format) {
    const std::size_t bytes = ByteCount(width, height, format);
    if (bytes == 0 || !pixels) {
        MakeEmpty();
        return;
    }
    _pixels.reset(new unsigned char[bytes]);
    std::memcpy(_pixels.get(), pixels, bytes);
}

ZylPixelImage::ZylPixelImage(int width, int height, int format,
                             std::unique_ptr<unsigned char[]> pixels)
    : _width(width), _height(height), _format(format), _pixels(std::move(pixels)) {
    // A buffer already taken over is freed here when the size or format is refused.
    if (ByteCount(width, height, format) == 0 || !_pixels) MakeEmpty();
}

void ZylPixelImage::MakeEmpty() {
    // Zero sizes make GetByteCount return 0 for an empty image.
    _width = _height = _format = 0;
    _pixels.reset();
}
