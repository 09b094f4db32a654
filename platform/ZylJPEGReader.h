// The platform's JPEG reader: one file into a pixel image (see ZylPixelImage:
// rows from the bottom up, format 0 for grey, 2 for colour).
#ifndef ZYL_JPEG_READER_H
#define ZYL_JPEG_READER_H

#include "ZylUnicodeString.h"

class ZylPixelImage;

// A new pixel image (the caller owns its reference), or null for a file that
// cannot be opened or decoded completely: not a JPEG, cut short, with coded
// data that stops or breaks early, CMYK, or larger than
// ZylPixelImage::MaxPixels. Nothing is printed.
// `readOnly` is the platform's sharing state of the image; this reader
// always makes a new image and does not use it.
ZylPixelImage *ReadJPEGPixelImage(const ZylUnicodeString &fileName, int readOnly);

// The same for the bytes of a JPEG file held in memory.
ZylPixelImage *DecodeJPEGPixelImage(const unsigned char *data, unsigned long size);

#endif
