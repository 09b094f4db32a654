// Where the renderer looks from, and how it projects.
//
// The standard views are orthographic and framed on the scene's bounding
// box: the box's extent across the view is scaled uniformly so that, on the
// limiting side, it spans the image less a margin of 5 % of the image's width
// or height at each end, and it is centred. Directions (the way the view
// looks) and up vectors:
//   front  -Z, +Y up     back    +Z, +Y up
//   left   +X, +Y up     right   -X, +Y up
//   top    -Y, -Z up     bottom  +Y, +Z up
//   iso    (-1, -1, -1), +Y up
// for a scene whose up axis is +Y. For a Z-up scene every direction and up
// vector is turned by a quarter turn about X, (x, y, z) -> (x, -z, y): the
// views look at it as at a Y-up one, +Z up in the picture, "front" along +Y
// and "top" down -Z.
// A camera read from a file keeps its own placement; its depth range is
// fitted to the box.
#ifndef ZYL_RENDER_CAMERA_H
#define ZYL_RENDER_CAMERA_H

#include "ZylRenderBox.h"

#include <string>

enum class ZylRenderView { Iso, Front, Back, Left, Right, Top, Bottom, File };
// The scene axis that points up in the standard views.
enum class ZylRenderUp { Y, Z };

class ZylRenderCamera {
public:
    static constexpr double Margin = 0.05;

    // "iso", "front", ...; false for another name.
    static bool ViewFromName(const std::string &name, ZylRenderView &view);
    static const char *ViewName(ZylRenderView view);
    // The direction and up vector of a standard view (File gives those of Iso).
    static void Directions(ZylRenderView view, double direction[3], double up[3],
                           ZylRenderUp axis = ZylRenderUp::Y);

    // An orthographic view along `direction` framed on `box` for an image of
    // width x height pixels. An empty box frames the unit cube at the origin.
    static ZylRenderCamera Framed(const double direction[3], const double up[3],
                                  const ZylRenderBox &box, int width, int height);
    static ZylRenderCamera Framed(ZylRenderView view, const ZylRenderBox &box, int width,
                                  int height, ZylRenderUp axis = ZylRenderUp::Y);
    // A camera at `position` looking along `direction`. Perspective: `size` is
    // the view angle in radians; orthographic: the extent in scene units. The
    // size is taken across the image's smaller side.
    static ZylRenderCamera Placed(bool perspective, const double position[3],
                                  const double direction[3], const double up[3], double size,
                                  const ZylRenderBox &box, int width, int height);

    // OpenGL matrices (column-major): eye coordinates and the projection.
    void ModelView(double out[16]) const;
    void Projection(double out[16]) const;

    bool IsPerspective() const { return _perspective; }
    // Unit vectors of the eye: looking direction, image right and image up.
    const double *Forward() const { return _forward; }
    const double *Right() const { return _right; }
    const double *Up() const { return _up; }
    const double *Eye() const { return _eye; }
    // Orthographic: half the view's width and height in scene units.
    double HalfWidth() const { return _halfWidth; }
    double HalfHeight() const { return _halfHeight; }

private:
    // Sets forward, right and up from a direction and an up hint (any hint
    // not parallel to the direction; a parallel one is replaced).
    bool Orient(const double direction[3], const double up[3]);
    void FitDepth(const ZylRenderBox &box);

    bool _perspective = false;
    double _eye[3] = {0, 0, 0};
    double _forward[3] = {0, 0, -1}, _right[3] = {1, 0, 0}, _up[3] = {0, 1, 0};
    double _halfWidth = 1, _halfHeight = 1;
    double _tanHalfWidth = 1, _tanHalfHeight = 1;
    double _near = -1, _far = 1;
};

#endif
