#include "ZylRenderScene.h"

void ZylRenderScene::Place(const float m[16], const float in[3], float out[3]) {
    for (int c = 0; c < 3; ++c)
        out[c] = in[0] * m[c] + in[1] * m[4 + c] + in[2] * m[8 + c] + m[12 + c];
}

void ZylRenderScene::UpdateBox() {
    _box = ZylRenderBox();
    for (const ZylRenderAppearance &appearance : appearances) {
        const std::vector<float> &extent = meshes[static_cast<size_t>(appearance.mesh)].extent;
        for (size_t i = 0; i + 2 < extent.size(); i += 3) {
            float placed[3];
            Place(appearance.matrix, &extent[i], placed);
            _box.Add(placed);
        }
    }
}
