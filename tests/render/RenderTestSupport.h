// Helpers of the renderer's tests: scenes built with the platform classes,
// an oracle of the framed orthographic views written from the view rule
// (independent of the renderer's camera), a coverage rasteriser for the
// expected shapes, and the comparison of masks.
#ifndef RENDER_TEST_SUPPORT_H
#define RENDER_TEST_SUPPORT_H

#include "AttributeSets.h"
#include "Zyl3DBagRep.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylOffscreenRenderer.h"
#include "ZylRenderCamera.h"
#include "ZylRenderImage.h"
#include "ZylRenderScene.h"
#include "ZylSurfacicRep.h"

#include <array>
#include <string>
#include <vector>

using Point = std::array<double, 3>;

// A row-vector matrix in double precision, for the expected placements.
struct Placement {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Point Apply(const Point &p) const;
    // This placement first, then `outer`.
    Placement Then(const Placement &outer) const;
    Zyl4x4Matrix ToPlatform() const;
    static Placement Translation(double x, double y, double z);
    static Placement Scale(double x, double y, double z);
    // Counter-clockwise about a coordinate axis (0 X, 1 Y, 2 Z).
    static Placement Rotation(int axis, double radians);
};

// What a scene should cover once drawn: triangles and convex solids (as
// clouds of surface points), in scene coordinates.
struct ExpectedShapes {
    std::vector<std::array<Point, 3>> triangles;
    std::vector<std::vector<Point>> solids;
    // Points that count in the framing box but are not drawn (hidden reps,
    // which the box of `zylvrml info` includes).
    std::vector<Point> framingOnly;
    void AddTriangles(const std::vector<Point> &local, const std::vector<int> &corners,
                      const Placement &placement);
    void AddSolid(const std::vector<Point> &local, const Placement &placement);
};

// Surface points of the solids (the circles sampled finely).
std::vector<Point> SpherePoints(const Point &centre, double radius);
std::vector<Point> FrustumPoints(const Point &bottom, const Point &top, double bottomRadius,
                                 double topRadius);

// The framed view of the rule: orthographic along the view's direction,
// the box's projection scaled to leave 5 % on the limiting side, centred.
class OracleView {
public:
    OracleView(const std::string &view, const ExpectedShapes &shapes, int width, int height);
    // Image position (x right, y down) of a scene point, in pixels.
    std::array<double, 2> Project(const Point &p) const;
    double PixelsPerUnit() const { return _scale; }

private:
    Point _centre{}, _right{}, _up{};
    double _scale = 1;
    int _width, _height;
};

using Mask = std::vector<bool>;
// Pixels whose centre lies in an expected triangle or solid outline.
Mask CoverageMask(const ExpectedShapes &shapes, const OracleView &view, int width, int height);
// Pixels that differ from the background.
Mask DrawnMask(const ZylRenderImage &image, const unsigned char background[3]);
double IntersectionOverUnion(const Mask &a, const Mask &b);

// The scene of a rep tree (a failed walk is a test failure).
ZylRenderScene GatherScene(const ZylRep *root);
// Draws a rep tree with the tool's renderer (one context for the whole test program).
ZylRenderImage RenderTree(const ZylRep *root, ZylRenderView view, int width, int height,
                          bool edges = false, const unsigned char *background = nullptr);
// The same with every setting given, and the scene's up axis.
ZylRenderImage RenderTree(const ZylRep *root, ZylRenderView view, const ZylRenderSettings &settings,
                          ZylRenderUp up = ZylRenderUp::Y);

// Platform helpers.
// A surfacic rep of one face on a shared vertex buffer: the points with
// normals, drawn as the given triangles (vertex numbers).
ZylSurfacicRep *SharedFaceRep(const std::vector<Point> &points, const std::vector<Point> &normals,
                              const std::vector<int> &triangles,
                              const ZylGraphicAttributeSet &attributes);
// A planar face with its own vertices drawn as one fan, and its normal.
Zyl3DPlanarFaceGP *PlanarFan(const std::vector<Point> &corners, const Point &normal);
Zyl3DBagRep *BagWith(const Placement &placement);
// The box [-w, w] x [-h, h] x [-d, d] as six planar fans of six colours;
// `corners` gets the four corners of each face in turn.
ZylSurfacicRep *BoxRep(double w, double h, double d, std::vector<Point> &corners);
// Its expected triangles, placed.
void AddBoxShapes(ExpectedShapes &shapes, const std::vector<Point> &corners,
                  const Placement &placement);

#endif
