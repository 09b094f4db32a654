// The picture formats a texture file may hold, told apart by their first
// bytes, and their decoding into a pixel image (rows from the bottom up, see
// ZylPixelImage): JPEG (libjpeg), PNG (libpng) and GIF (giflib, the first
// frame). Every decode stays within a pixel limit, checked before the pixels
// are allocated; a JPEG also within a bound on its scans and their work, and
// any warning of libjpeg about corrupt data ends it.
#ifndef QV_PICTURE_DECODING_H
#define QV_PICTURE_DECODING_H

#include <string>

class ZylPixelImage;

enum class QvPictureFormat { Unknown, Jpeg, Png, Gif };

// The format the bytes start with.
QvPictureFormat QvSniffPictureFormat(const std::string &bytes);

// "JPEG", "PNG", "GIF", or "unknown".
const char *QvPictureFormatName(QvPictureFormat format);

struct QvPictureLimits {
    long long maxPixels = 1LL << 26;  // width x height of one picture
    // A JPEG's scans, and scans times pixels (the work of a progressive file).
    int maxJpegScans = 500;
    long long maxJpegScanWork = 1LL << 31;
};

// The decoded picture (the caller's reference), or null with the reason in
// `failure`.
ZylPixelImage *QvDecodePicture(const std::string &bytes, QvPictureFormat format,
                               const QvPictureLimits &limits, std::string &failure);

#endif
