#ifndef QVSFIMAGE_H
#define QVSFIMAGE_H

#include "QvField.h"

// SFImage: width, height, components, then one integer per pixel whose low
// components bytes are stored, most significant first.
class QvSFImage final : public QvField {
public:
    QvSFImage();
    ~QvSFImage() override;
    int readValue(QvInput *in) override;

    // The largest pixel block accepted, in bytes; a header asking for more
    // is refused.
    static constexpr long MAX_BYTES = 1L << 28;

    short width;
    short height;
    int components;         // bytes per pixel, 1 to 4
    unsigned char *pixels;  // width x height x components bytes, in file order
};

#endif
