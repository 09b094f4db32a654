// Textures of the reps that carry a material with a texture image: the
// image as RGBA bytes for OpenGL, and the default texture mapping of VRML 1.0
// for shapes without texture coordinates, which the platform's default
// mapping operator stands for: over the rep's bounding box (in its own
// coordinates, so the texture moves with it), S runs from 0 to 1 along the
// longest side and T along the second longest with the same scale (ties
// taken in the order X, Y, Z).
#ifndef ZYL_RENDER_TEXTURING_H
#define ZYL_RENDER_TEXTURING_H

#include "ZylRenderScene.h"

class ZylGraphicMaterial;

class ZylRenderTexturing {
public:
    // The material's texture with its wrapping; false when it has no
    // non-empty texture image.
    static bool Convert(const ZylGraphicMaterial &material, ZylRenderTexture &texture);
    // Gives every batch of the mesh the texture and its default coordinates.
    static void MapByBox(ZylRenderMesh &mesh, int texture);
};

#endif
