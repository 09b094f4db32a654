// An RGB picture, 3 bytes per pixel, top row first.
#ifndef ZYL_RENDER_IMAGE_H
#define ZYL_RENDER_IMAGE_H

#include <cstddef>
#include <vector>

struct ZylRenderImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char *Pixel(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    3];
    }
};

#endif
