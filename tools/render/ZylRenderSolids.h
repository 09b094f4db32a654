// Triangles for the parametric solids the platform draws itself (cones,
// cylinders and truncated cones, spheres), fine enough to look round at any
// image size the tool makes. The triangles are appended to a batch's own
// arrays with smooth normals, in the rep's own coordinates.
#ifndef ZYL_RENDER_SOLIDS_H
#define ZYL_RENDER_SOLIDS_H

#include "ZylMathVector.h"

class ZylRenderBatch;

class ZylRenderSolids {
public:
    static constexpr int Sides = 64;
    static constexpr int Parallels = 32;

    // A closed frustum around `axis` (unit, from the bottom centre towards
    // the top), `height` long, with a circle of radius `bottomRadius` at the
    // bottom and `topRadius` at the top (0 makes a cone). `second` and `third`
    // are unit vectors across the axis.
    static void AddFrustum(ZylRenderBatch &batch, const ZylMathPointf &bottom,
                           const ZylMathVectorf &axis, const ZylMathVectorf &second,
                           const ZylMathVectorf &third, float height, float bottomRadius,
                           float topRadius);
    // A cone from the centre of its base to its apex; a zero-length axis
    // gives a flat disc facing +Y.
    static void AddCone(ZylRenderBatch &batch, const ZylMathPointf &bottom,
                        const ZylMathPointf &top, float radius);
    static void AddSphere(ZylRenderBatch &batch, const ZylMathPointf &centre, float radius);

    // Two unit vectors across `axis` (unit), with (second, axis, third) right-handed.
    static void CrossSection(const ZylMathVectorf &axis, ZylMathVectorf &second,
                             ZylMathVectorf &third);
};

#endif
