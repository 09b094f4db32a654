#include "ZylRenderTexturing.h"

#include "ZylGraphicMaterial.h"
#include "ZylTexturePixelImage.h"

#include <algorithm>
#include <array>

bool ZylRenderTexturing::Convert(const ZylGraphicMaterial &material, ZylRenderTexture &texture) {
    const ZylTexturePixelImage *image = material.GetTextureImage();
    if (!image || image->IsEmpty()) return false;
    const ZylPixelImage &pixels = *image->GetPixelImage();
    const int components = pixels.GetComponentCount();
    const size_t count = size_t(pixels.GetWidth()) * size_t(pixels.GetHeight());
    const unsigned char *from = pixels.GetPixels();
    texture.width = pixels.GetWidth();
    texture.height = pixels.GetHeight();
    texture.rgba.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char *p = from + i * size_t(components);
        unsigned char *to = &texture.rgba[4 * i];
        // Luminance (and alpha), RGB, RGBA.
        const bool grey = components < 3;
        to[0] = p[0];
        to[1] = grey ? p[0] : p[1];
        to[2] = grey ? p[0] : p[2];
        to[3] = components == 2 ? p[1] : components == 4 ? p[3] : 255;
    }
    texture.coloured = components >= 3;
    texture.repeatS = material.GetTextureWrapping(0) != 0;
    texture.repeatT = material.GetTextureWrapping(1) != 0;
    return true;
}

void ZylRenderTexturing::MapByBox(ZylRenderMesh &mesh, int texture) {
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool any = false;
    for (const ZylRenderBatch &batch : mesh.batches) {
        const float *v = batch.Vertices();
        for (int k = 0; k < batch.VertexCount(); ++k)
            for (int i = 0; i < 3; ++i) {
                const float c = v[3 * size_t(k) + size_t(i)];
                if (!any || c < low[i]) low[i] = c;
                if (!any || c > high[i]) high[i] = c;
                any = true;
            }
    }
    std::array<int, 3> axes = {0, 1, 2};
    std::stable_sort(axes.begin(), axes.end(),
                     [&](int a, int b) { return high[a] - low[a] > high[b] - low[b]; });
    const int s = axes[0], t = axes[1];
    const float size = high[s] - low[s];
    const float scale = size > 0 ? 1.0f / size : 0.0f;
    for (ZylRenderBatch &batch : mesh.batches) {
        const float *v = batch.Vertices();
        batch.texture = texture;
        batch.textureCoords.resize(2 * size_t(batch.VertexCount()));
        for (int k = 0; k < batch.VertexCount(); ++k) {
            batch.textureCoords[2 * size_t(k)] = (v[3 * size_t(k) + size_t(s)] - low[s]) * scale;
            batch.textureCoords[2 * size_t(k) + 1] =
                (v[3 * size_t(k) + size_t(t)] - low[t]) * scale;
        }
    }
}
