/*
 * Decodes a face's index arrays into self-contained triangles that can be compared or measured
 * without regard to how the face stores them. FaceTriangles expands one face, fans before isolated
 * triangles, and RepTriangles joins those lists in face order. Coordinates and normals are copied,
 * so the result outlives the rep.
 */
#ifndef ZYL_TEST_FACET_TRIANGLES_H
#define ZYL_TEST_FACET_TRIANGLES_H

// The triangles of a surfacic rep's faces as a reader draws them (fans as
// (P, Q, R), (P, R, S), then the isolated triangles), with their geometry.

#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"

#include <array>
#include <cmath>
#include <vector>

struct FacetTriangle {
    std::array<std::array<float, 3>, 3> p;  // corners in order
    std::array<std::array<float, 3>, 3> n;  // their normals
    int vertex[3];                          // vertex numbers in the buffer

    // Its direction follows the corner order: (0,0,0), (2,0,0), (0,2,0) gives (0,0,2), and
    // swapping two corners flips the sign.
    std::array<double, 3> AreaVector() const {  // half the cross product
        const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const double v[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        return {(u[1] * v[2] - u[2] * v[1]) / 2, (u[2] * v[0] - u[0] * v[2]) / 2,
                (u[0] * v[1] - u[1] * v[0]) / 2};
    }
    double Area() const {
        const auto a = AreaVector();
        return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    }
};

inline std::vector<FacetTriangle> FaceTriangles(const Zyl3DFaceGP *face) {
    std::vector<FacetTriangle> out;
    const float *v = nullptr, *n = nullptr;
    const int *triangles = nullptr, *fans = nullptr, *fanLengths = nullptr;
    int vertexFloats = 0, normalFloats = 0, triangleCount = 0, fanCount = 0;
    face->GetReadOnly(nullptr, &v, &vertexFloats, &n, &normalFloats, &triangles, &triangleCount,
                      nullptr, nullptr, nullptr, &fans, &fanCount, &fanLengths);
    auto make = [&](int a, int b, int c) {
        FacetTriangle t;
        const int offsets[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            // Indices count floats, not vertices: offset 21 is vertex 7, its coordinates at v[21]
            // to v[23].
            t.vertex[k] = offsets[k] / 3;
            for (int j = 0; j < 3; ++j) {
                t.p[k][j] = v[offsets[k] + j];
                // Normals share the position's offset; a face without any gets zeros, and n is not
                // read.
                t.n[k][j] = normalFloats > 0 ? n[offsets[k] + j] : 0.0f;
            }
        }
        out.push_back(t);
    };
    int position = 0;
    for (int f = 0; f < fanCount; ++f) {
        // A fan of 5 gives corners (0,1,2), (0,2,3), (0,3,4); one shorter than 3 gives none, yet
        // position must still pass it.
        for (int k = 2; k < fanLengths[f]; ++k)
            make(fans[position], fans[position + k - 1], fans[position + k]);
        position += fanLengths[f];
    }
    for (int t = 0; t < triangleCount; ++t)
        make(triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 2]);
    return out;
}

inline std::vector<FacetTriangle> RepTriangles(const ZylSurfacicRep *rep) {
    std::vector<FacetTriangle> all;
    // A null rep gives an empty list.
    for (int f = 0; rep && f < rep->GetFaceCount(); ++f) {
        const auto some = FaceTriangles(rep->GetFace(f));
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

#endif
