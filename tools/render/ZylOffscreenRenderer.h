// Draws a ZylRenderScene into memory through Mesa's offscreen context
// (OSMesa, software rendering: no window system, no GPU), with the legacy
// fixed-function pipeline:
// - opaque triangles first, lit by a key light (a directional light from
//   above and to the left of the view, fixed to the eye) and an ambient
//   term, so that faces of different orientation differ in shade in every
//   view while a face seen head-on shows its own colour; meshes whose
//   normals may point away are lit on both sides;
// - then lines and points, unlit, in their colours;
// - then blended triangles, sorted back to front, without depth writes;
// - with edges on, every triangle's outline in the edge colour on top.
// Edges are smoothed by supersampling: the picture is drawn N times wider
// and higher and each pixel is the mean of its N x N samples (lines and
// points drawn N times as thick).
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
    // Samples per pixel side, 1 to MaxSamples; fewer when the picture drawn
    // would be wider or higher than MaxSize.
    int samples = 1;
};

class ZylOffscreenRenderer {
public:
    // The largest width and height accepted.
    static constexpr int MaxSize = 8192;
    static constexpr int MaxSamples = 4;
    // Light: the ambient part and the key light's, which come to 1 on a face
    // seen head-on. The key light's direction (towards the light) in eye
    // coordinates: x right, y up, z towards the viewer.
    static constexpr float Ambient = 0.25f;
    static const float KeyDirection[3];
    static float KeyLight();
    static constexpr float PointSize = 3.0f;

    // The samples per side a picture of `settings` is drawn with.
    static int SamplesPerSide(const ZylRenderSettings &settings);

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
