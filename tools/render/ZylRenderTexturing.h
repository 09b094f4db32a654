// Textures of the reps that carry a material with a texture image: the
// image as RGBA bytes for OpenGL, and the rep's own texture coordinates or
// else VRML 1.0's default texture mapping (ZylDefaultTextureMapping) over
// the rep's bounding box in its own coordinates, so that the texture moves
// with it.
#ifndef ZYL_RENDER_TEXTURING_H
#define ZYL_RENDER_TEXTURING_H

#include "ZylRenderScene.h"

class ZylGraphicMaterial;
class ZylSurfacicRep;

class ZylRenderTexturing {
public:
    // The material's texture with its wrapping; false when it has no
    // non-empty texture image.
    static bool Convert(const ZylGraphicMaterial &material, ZylRenderTexture &texture);
    // Gives every batch of the mesh the texture and its default coordinates.
    static void MapByBox(ZylRenderMesh &mesh, int texture);
    // Gives the batches drawn on the rep's shared vertex buffer the rep's
    // own texture coordinates (ZylVertexTextureMapping), when it has them.
    static void MapByRep(ZylRenderMesh &mesh, const ZylSurfacicRep &rep);
};

#endif
