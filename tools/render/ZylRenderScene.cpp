/*
 * Maps points through row-vector matrices, with the translation in elements 12 to 14, and rebuilds
 * the framing box from two corners.
 */
#include "ZylRenderScene.h"

void ZylRenderScene::Place(const float m[16], const float in[3], float out[3]) {
    for (int c = 0; c < 3; ++c)
        out[c] = in[0] * m[c] + in[1] * m[4 + c] + in[2] * m[8 + c] + m[12 + c];
}

void ZylRenderScene::SetBox(const double bounds[6]) {
    _box = ZylRenderBox();
    if (!bounds) return;
    _box.Add(bounds);
    _box.Add(bounds + 3);
}
