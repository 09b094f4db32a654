/*
 * Holds a table of RGB colours, filled with the default palette on construction. Reset writes
 * through SetColor as callers do, so stored components stay within 0 to 1.
 */
#include "ZylColorMap.h"

namespace {

float Clamp01(float v) {
    if (!(v >= 0.0f))  // also catches NaN
        return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

ZylColorMap::ZylColorMap() { Reset(); }

ZylColorMap::~ZylColorMap() = default;

void ZylColorMap::Reset() {
    static const float basic[8][3] = {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    for (int i = 0; i < 8; ++i) SetColor(i, basic[i][0], basic[i][1], basic[i][2]);
    // Red 5, green 2, blue 0 goes to 8 + 180 + 12 = 200 as (1, 0.4, 0); the last step, 5, 5, 5,
    // fills 223, just below the grey ramp.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                SetColor(8 + 36 * r + 6 * g + b, r * 0.2f, g * 0.2f, b * 0.2f);
    for (int i = 0; i < 24; ++i) {
        // Dividing by 25 leaves out pure black and white, which the basic colours hold.
        const float grey = (i + 1) / 25.0f;
        SetColor(224 + i, grey, grey, grey);
    }
    SetColor(248, 1.0f, 0.5f, 0.0f);
    SetColor(249, 0.1f, 0.1f, 0.1f);
    SetColor(250, 1.0f, 1.0f, 0.5f);
    SetColor(251, 0.5f, 1.0f, 1.0f);
    SetColor(252, 0.4f, 0.4f, 0.4f);
    SetColor(253, 0.7f, 0.7f, 0.7f);
    SetColor(254, 1.0f, 1.0f, 1.0f);
    SetColor(255, 0.0f, 0.0f, 0.0f);
}

int ZylColorMap::GetColor(unsigned int index, float &red, float &green, float &blue) const {
    // A negative int passed as the index becomes a huge unsigned value and fails here too.
    if (index >= static_cast<unsigned int>(Size)) {
        red = green = blue = 0.0f;
        return 0;
    }
    red = _rgb[index][0];
    green = _rgb[index][1];
    blue = _rgb[index][2];
    return 1;
}

int ZylColorMap::SetColor(unsigned int index, float red, float green, float blue) {
    if (index >= static_cast<unsigned int>(Size)) return 0;
    _rgb[index][0] = Clamp01(red);
    _rgb[index][1] = Clamp01(green);
    _rgb[index][2] = Clamp01(blue);
    return 1;
}
