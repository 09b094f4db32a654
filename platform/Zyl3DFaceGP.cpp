/*
 * Turns the different ways of describing a face into calls to the base class, which stores and
 * checks the data. A general face brings its own vertices and normals or uses those of a shared
 * buffer, and one constructor takes over ready-made index vectors. A planar face carries a single
 * normal, either given by the caller or computed here from the vertices before the data is passed
 * on.
 */
#include "Zyl3DFaceGP.h"

#include "ZylVertexBuffer.h"

#include <utility>

ZYL_IMPLEMENT_CLASS(Zyl3DFaceGP, Zyl3DBoundingGP)
ZYL_IMPLEMENT_CLASS(Zyl3DPlanarFaceGP, Zyl3DFaceGP)

Zyl3DFaceGP::Zyl3DFaceGP(const float *vertices, int vertexFloatCount, const float *normals,
                         int normalFloatCount, const int *triangles, int triangleCount,
                         const int *strips, int stripCount, const int *stripLengths,
                         const int *fans, int fanCount, const int *fanLengths,
                         const float *textureCoords, int textureDimension, int storageFlags) {
    // A normal pointer with a float count of 0 selects the single-normal form. The two nulls at
    // the end leave the bounding sphere to be computed.
    SetFaceData(nullptr, vertices, vertexFloatCount, normals, normalFloatCount,
                normals && normalFloatCount == 0, triangles, triangleCount, strips, stripCount,
                stripLengths, fans, fanCount, fanLengths, textureCoords, textureDimension,
                storageFlags, nullptr, nullptr);
}

Zyl3DFaceGP::Zyl3DFaceGP(ZylVertexBuffer *shared, const int *triangles, int triangleCount,
                         const int *strips, int stripCount, const int *stripLengths,
                         const int *fans, int fanCount, const int *fanLengths, int storageFlags) {
    // Vertices and normals are null here because both come from the buffer.
    SetFaceData(shared, nullptr, 0, nullptr, 0, false, triangles, triangleCount, strips, stripCount,
                stripLengths, fans, fanCount, fanLengths, nullptr, 0, storageFlags, nullptr,
                nullptr);
}

Zyl3DFaceGP::Zyl3DFaceGP(ZylVertexBuffer *shared, std::vector<int> &&triangles,
                         std::vector<int> &&fans, std::vector<int> &&fanLengths,
                         const ZylMathPointf *boundingCentre, const float *boundingRadius) {
    // A named rvalue reference is an lvalue, so each vector needs std::move again to be handed on
    // without a copy.
    TakeSharedFaceData(shared, std::move(triangles), std::move(fans), std::move(fanLengths),
                       boundingCentre, boundingRadius);
}

namespace {

// Unit normal of a polygon through all its vertices (Newell's method).
void NewellNormal(const float *v, int vertexFloatCount, float out[3]) {
    // Sums in double to limit cancellation between nearly equal coordinates. The vertices must
    // follow the outline, since their order sets the direction. The square (0,0,0), (1,0,0),
    // (1,1,0), (0,1,0) adds 2 to nz on its third edge and 0 elsewhere, which gives the normal (0,
    // 0, 1).
    double nx = 0, ny = 0, nz = 0;
    // The division drops an incomplete last vertex. With no vertices the loop is skipped, so the
    // modulo by n never meets 0.
    const int n = (v && vertexFloatCount > 0) ? vertexFloatCount / 3 : 0;
    for (int i = 0; i < n; ++i) {
        const float *a = v + 3 * i;
        // The modulo joins the last vertex to the first and closes the polygon.
        const float *b = v + 3 * ((i + 1) % n);
        nx += (static_cast<double>(a[1]) - b[1]) * (static_cast<double>(a[2]) + b[2]);
        ny += (static_cast<double>(a[2]) - b[2]) * (static_cast<double>(a[0]) + b[0]);
        nz += (static_cast<double>(a[0]) - b[0]) * (static_cast<double>(a[1]) + b[1]);
    }
    ZylMathVectorf normal(static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz));
    normal.Normalize();
    normal.GetCoord(out);
}

}  // namespace

Zyl3DPlanarFaceGP::Zyl3DPlanarFaceGP(const float *vertices, int vertexFloatCount,
                                     const float *normal, const int *triangles, int triangleCount,
                                     const int *strips, int stripCount, const int *stripLengths,
                                     const int *fans, int fanCount, const int *fanLengths,
                                     const float *textureCoords, int textureDimension,
                                     int storageFlags, const ZylMathPointf *boundingCentre,
                                     const float *boundingRadius) {
    float own[3];
    // A given normal is copied as it stands, without normalizing; only the computed one is brought
    // to unit length.
    if (normal) {
        own[0] = normal[0];
        own[1] = normal[1];
        own[2] = normal[2];
    } else {
        NewellNormal(vertices, vertexFloatCount, own);
    }
    // The count of 3 with the single-normal flag set marks own as one normal for all vertices, so
    // readers see a normal float count of 0.
    SetFaceData(nullptr, vertices, vertexFloatCount, own, 3, true, triangles, triangleCount, strips,
                stripCount, stripLengths, fans, fanCount, fanLengths, textureCoords,
                textureDimension, storageFlags, boundingCentre, boundingRadius);
}

Zyl3DPlanarFaceGP::Zyl3DPlanarFaceGP(ZylVertexBuffer *shared, const float normal[3],
                                     const int *triangles, int triangleCount, const int *strips,
                                     int stripCount, const int *stripLengths, const int *fans,
                                     int fanCount, const int *fanLengths, int storageFlags) {
    float own[3];
    if (normal) {
        own[0] = normal[0];
        own[1] = normal[1];
        own[2] = normal[2];
    } else if (shared) {
        // NewellNormal expects a float count, while the buffer counts vertices, hence the factor
        // 3.
        NewellNormal(shared->GetVertices(), 3 * shared->GetVertexCount(), own);
    } else {
        // With neither a normal nor a buffer there is nothing to compute from, and own must still
        // hold defined values.
        own[0] = own[1] = own[2] = 0.0f;
    }
    // The vertices come from the buffer, but the single normal is still the face's own, so own is
    // passed even though the buffer is shared.
    SetFaceData(shared, nullptr, 0, own, 3, true, triangles, triangleCount, strips, stripCount,
                stripLengths, fans, fanCount, fanLengths, nullptr, 0, storageFlags, nullptr,
                nullptr);
}
