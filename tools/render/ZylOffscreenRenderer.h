// Draws a ZylRenderScene into memory through Mesa's offscreen context
// (OSMesa, software rendering: no window system, no GPU), with the legacy
// fixed-function pipeline:
// - opaque triangles first, lit by a headlight (a directional light along
//   the view) and an ambient term, so that a face seen head-on shows its own
//   colour; meshes whose normals may point away are lit on both sides;
// - then lines and points, unlit, in their colours;
// - then blended triangles, sorted back to front, without depth writes;
// - with edges on, every triangle's outline in the edge colour on top.
// One renderer keeps its context for any number of pictures.
#ifndef ZYL_OFFSCREEN_RENDERER_H
#define ZYL_OFFSCREEN_RENDERER_H

#include "ZylRenderCamera.h"
#include "ZylRenderImage.h"
#include "ZylRenderScene.h"

#include <memory>
#include <string>

struct ZylRenderSettings {
    int width = 800, height = 600;
    unsigned char background[3] = {255, 255, 255};
    bool edges = false;
};

class ZylOffscreenRenderer {
public:
    // The largest width and height accepted.
    static constexpr int MaxSize = 8192;
    // Light: ambient and headlight parts; they add up to 1.
    static constexpr float Ambient = 0.25f;
    static constexpr float Headlight = 0.75f;
    static constexpr float PointSize = 3.0f;

    ZylOffscreenRenderer();
    ~ZylOffscreenRenderer();
    ZylOffscreenRenderer(const ZylOffscreenRenderer &) = delete;
    ZylOffscreenRenderer &operator=(const ZylOffscreenRenderer &) = delete;

    // False with a message when the context cannot be made or the size is
    // outside 1..MaxSize.
    bool Render(const ZylRenderScene &scene, const ZylRenderCamera &camera,
                const ZylRenderSettings &settings, ZylRenderImage &image, std::string &error);

private:
    class Context;
    std::unique_ptr<Context> _context;
};

#endif
