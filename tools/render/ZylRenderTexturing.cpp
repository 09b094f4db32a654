/*
 * Copies a material's picture to RGBA bytes and gives batch vertices their texture coordinates.
 * MapByBox sets the texture index and default coordinates on every batch; MapByRep only replaces
 * coordinates, so it must run after it.
 */
#include "ZylRenderTexturing.h"

#include "ZylDefaultTextureMapping.h"
#include "ZylGraphicMaterial.h"
#include "ZylSurfacicRep.h"
#include "ZylTexturePixelImage.h"
#include "ZylVertexBuffer.h"
#include "ZylVertexTextureMapping.h"

// False means no usable picture, and `texture` is then left unchanged.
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
        // A grey and alpha pixel (80, 200) becomes (80, 80, 80, 200); pictures without alpha get
        // 255.
        to[0] = p[0];
        to[1] = grey ? p[0] : p[1];
        to[2] = grey ? p[0] : p[2];
        to[3] = components == 2 ? p[1] : components == 4 ? p[3] : 255;
    }
    texture.coloured = ZylTextureIsColoured(pixels);
    texture.alpha = ZylTextureAlphaOf(pixels);
    texture.repeatS = material.GetTextureWrapping(0) != 0;
    texture.repeatT = material.GetTextureWrapping(1) != 0;
    return true;
}

void ZylRenderTexturing::MapByBox(ZylRenderMesh &mesh, int texture) {
    ZylDefaultTextureMapping mapping;
    // All batches go into one box before any coordinate is computed, so the picture runs on across
    // batches of different colours.
    for (const ZylRenderBatch &batch : mesh.batches)
        mapping.Include(batch.Vertices(), size_t(batch.VertexCount()));
    mapping.Finish();
    for (ZylRenderBatch &batch : mesh.batches) {
        const float *v = batch.Vertices();
        batch.texture = texture;
        batch.textureCoords.resize(2 * size_t(batch.VertexCount()));
        for (size_t k = 0; k < size_t(batch.VertexCount()); ++k) {
            batch.textureCoords[2 * k] = static_cast<float>(mapping.S(v + 3 * k));
            batch.textureCoords[2 * k + 1] = static_cast<float>(mapping.T(v + 3 * k));
        }
    }
}

void ZylRenderTexturing::MapByRep(ZylRenderMesh &mesh, const ZylSurfacicRep &rep) {
    const ZylVertexTextureMapping *own = ZylVertexTextureMapping::Of(rep);
    if (!own) return;
    // The rep's coordinates follow the order of its shared vertex buffer. Batches of copied
    // triangles number their vertices differently and keep the box mapping, as does a batch whose
    // vertex count differs.
    const float *shared = rep.GetVertexBuffer()->GetVertices();
    for (ZylRenderBatch &batch : mesh.batches)
        if (batch.Vertices() == shared && size_t(batch.VertexCount()) == own->VertexCount())
            batch.textureCoords = own->Coordinates();
}
