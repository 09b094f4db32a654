#include "QvSFImage.h"

#include <climits>
#include <cstdlib>

#include "QvInput.h"

QvSFImage::QvSFImage() : width(0), height(0), components(0), pixels(nullptr) {}

QvSFImage::~QvSFImage() { std::free(pixels); }

int QvSFImage::readValue(QvInput *in) {
    if (!in) return 0;

    // The header is checked before anything is stored, so that the size
    // members always describe the block that pixels holds.
    long newWidth, newHeight, newComponents;
    if (!in->readBoundedInteger(newWidth, SHRT_MIN, SHRT_MAX) ||
        !in->readBoundedInteger(newHeight, SHRT_MIN, SHRT_MAX) ||
        !in->readBoundedInteger(newComponents, INT_MIN, INT_MAX))
        return 0;

    // Both within a short: the product cannot overflow.
    const long pixelCount = newWidth * newHeight;
    // With 0 components the pixel numbers are still read, and nothing is stored.
    const bool sizeValid =
        newWidth >= 0 && newHeight >= 0 && newComponents >= 0 && newComponents <= 4;
    const long byteCount = sizeValid ? pixelCount * newComponents : 0;
    if (!sizeValid || byteCount > MAX_BYTES) {
        QvPostReadError(in, "Illegal size for QvSFImage: %ld x %ld x %ld", newWidth, newHeight,
                        newComponents);
        return 0;
    }

    // Zeroed, so that pixels a failed read leaves out hold 0.
    auto block = static_cast<unsigned char *>(std::calloc(byteCount > 0 ? byteCount : 1, 1));
    if (!block) return 0;
    std::free(pixels);
    pixels = block;
    width = static_cast<short>(newWidth);
    height = static_cast<short>(newHeight);
    components = static_cast<int>(newComponents);

    unsigned char *next = pixels;
    for (long i = 0; i < pixelCount; ++i) {
        unsigned long number;
        if (!in->readBoundedUnsigned(number, 0xFFFFFFFFUL)) return 0;
        // The low bytes of the number, most significant first.
        for (int shift = 8 * (components - 1); shift >= 0; shift -= 8)
            *next++ = static_cast<unsigned char>((number >> shift) & 0xFF);
    }
    return 1;
}
