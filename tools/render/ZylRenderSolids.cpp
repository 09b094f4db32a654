/*
 * Appends triangulated solids to a batch's own vertex, normal and index arrays. Cylinders enter at
 * AddFrustum with their own cross vectors, while AddCone derives them through CrossSection and
 * calls AddFrustum with a top radius of 0. AddSphere lays out its own grid of parallels and
 * meridians. New indices count from the vertices already present, so a batch may hold several
 * solids.
 */
#include "ZylRenderSolids.h"

#include "ZylRenderScene.h"

#include <cmath>

namespace {

const double Pi = 3.14159265358979323846;

// Appends one vertex with its normal; returns its index.
unsigned int Vertex(ZylRenderBatch &batch, const ZylMathPointf &p, const ZylMathVectorf &n) {
    std::vector<float> &v = batch.OwnVertices();
    std::vector<float> &normals = batch.OwnNormals();
    // Taken before the append. Positions and normals must grow together, as one index serves both
    // arrays.
    const auto index = static_cast<unsigned int>(v.size() / 3);
    v.insert(v.end(), {p.x, p.y, p.z});
    normals.insert(normals.end(), {n.x, n.y, n.z});
    return index;
}

void Triangle(ZylRenderBatch &batch, unsigned int a, unsigned int b, unsigned int c) {
    batch.indices.insert(batch.indices.end(), {a, b, c});
}

}  // namespace

void ZylRenderSolids::CrossSection(const ZylMathVectorf &axis, ZylMathVectorf &second,
                                   ZylMathVectorf &third) {
    // Any vector not parallel to the axis gives the plane across it.
    const ZylMathVectorf helper =
        std::fabs(axis.x) < 0.9f ? ZylMathVectorf(1, 0, 0) : ZylMathVectorf(0, 1, 0);
    // The cross product is shorter than 1 unless helper and axis are perpendicular, hence the
    // normalizing. Axis (0,1,0) gives third (0,0,1) and second (1,0,0).
    third = helper.Cross(axis);
    third.Normalize();
    second = axis.Cross(third);
    second.Normalize();
}

void ZylRenderSolids::AddFrustum(ZylRenderBatch &batch, const ZylMathPointf &bottom,
                                 const ZylMathVectorf &axis, const ZylMathVectorf &second,
                                 const ZylMathVectorf &third, float height, float bottomRadius,
                                 float topRadius) {
    const ZylMathPointf top = bottom + axis * height;
    // The side's normal leans towards the narrow end by the slope of the side.
    const float lean = bottomRadius - topRadius;
    // Each side adds its own vertices: 4 for the wall and 3 per cap, so 640 vertices and 256
    // triangles for a frustum with both caps.
    for (int i = 0; i < Sides; ++i) {
        const double a0 = 2.0 * Pi * i / Sides, a1 = 2.0 * Pi * (i + 1) / Sides;
        const ZylMathVectorf r0 =
            second * static_cast<float>(std::cos(a0)) + third * static_cast<float>(std::sin(a0));
        const ZylMathVectorf r1 =
            second * static_cast<float>(std::cos(a1)) + third * static_cast<float>(std::sin(a1));
        // With height 4, bottom radius 3 and top radius 0, the normal is 4 outwards and 3 along
        // the axis, or 0.8 and 0.6 once normalized.
        ZylMathVectorf n0 = r0 * height + axis * lean, n1 = r1 * height + axis * lean;
        n0.Normalize();
        n1.Normalize();
        const unsigned int b0 = Vertex(batch, bottom + r0 * bottomRadius, n0);
        const unsigned int b1 = Vertex(batch, bottom + r1 * bottomRadius, n1);
        const unsigned int t0 = Vertex(batch, top + r0 * topRadius, n0);
        const unsigned int t1 = Vertex(batch, top + r1 * topRadius, n1);
        // Counter-clockwise seen from outside (axis up, angle growing from
        // second towards third turns clockwise seen from above).
        Triangle(batch, b0, t0, b1);
        // For a cone t0 and t1 coincide, so this triangle has no area.
        Triangle(batch, b1, t0, t1);

        // The caps repeat the rim positions with the axis as normal; sharing the wall's vertices
        // would shade the edge as if rounded.
        const unsigned int bc = Vertex(batch, bottom, -axis);
        const unsigned int bb0 = Vertex(batch, bottom + r0 * bottomRadius, -axis);
        const unsigned int bb1 = Vertex(batch, bottom + r1 * bottomRadius, -axis);
        Triangle(batch, bc, bb0, bb1);
        if (topRadius != 0.0f) {
            const unsigned int tc = Vertex(batch, top, axis);
            const unsigned int tt0 = Vertex(batch, top + r0 * topRadius, axis);
            const unsigned int tt1 = Vertex(batch, top + r1 * topRadius, axis);
            Triangle(batch, tc, tt1, tt0);
        }
    }
}

void ZylRenderSolids::AddCone(ZylRenderBatch &batch, const ZylMathPointf &bottom,
                              const ZylMathPointf &top, float radius) {
    ZylMathVectorf axis = top - bottom;
    const float height = static_cast<float>(axis.Normalize());
    // With no length there is no direction to build a cross-section on. At height 0 the wall
    // normals reduce to the axis, so the wall itself becomes the disc.
    if (height == 0.0f) axis = ZylMathVectorf(0, 1, 0);
    ZylMathVectorf second, third;
    CrossSection(axis, second, third);
    AddFrustum(batch, bottom, axis, second, third, height, radius, 0.0f);
}

void ZylRenderSolids::AddSphere(ZylRenderBatch &batch, const ZylMathPointf &centre, float radius) {
    const auto first = static_cast<unsigned int>(batch.OwnVertices().size() / 3);
    for (int p = 0; p <= Parallels; ++p) {
        const double polar = Pi * p / Parallels;
        // The last column repeats the first one's positions, so a + 1 below needs no wrap-around.
        for (int m = 0; m <= Sides; ++m) {
            const double azimuth = 2.0 * Pi * m / Sides;
            const ZylMathVectorf n(static_cast<float>(std::sin(polar) * std::sin(azimuth)),
                                   static_cast<float>(std::cos(polar)),
                                   static_cast<float>(std::sin(polar) * std::cos(azimuth)));
            Vertex(batch, centre + n * radius, n);
        }
    }
    const unsigned int row = Sides + 1;
    for (unsigned int p = 0; p < Parallels; ++p)
        for (unsigned int m = 0; m < Sides; ++m) {
            // Rows are 65 vertices long: in a new batch p = 1, m = 2 gives a = 67 and, one
            // parallel lower, b = 132.
            const unsigned int a = first + p * row + m, b = a + row;
            Triangle(batch, a, b, a + 1);
            Triangle(batch, a + 1, b, b + 1);
        }
}
