#include "ZylGltfSurfaceReader.h"

#include <algorithm>

#include "Zyl3DBoundingGP.h"
#include "ZylGltfMeshBuilder.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexBuffer.h"

void ZylGltfFaceTriangles(const ZylGltfFaceData &face, std::vector<int> &triangles) {
    triangles.clear();
    if (face.strips != nullptr && face.stripLengths != nullptr) {
        const int *s = face.strips;
        for (int i = 0; i < face.stripCount; ++i) {
            const int length = face.stripLengths[i] > 0 ? face.stripLengths[i] : 0;
            for (int k = 0; k + 2 < length; ++k) {
                const int a = s[k] / 3, b = s[k + 1] / 3, c = s[k + 2] / 3;
                if (k % 2 == 0)
                    triangles.insert(triangles.end(), {a, b, c});
                else
                    triangles.insert(triangles.end(), {a, c, b});
            }
            s += length;
        }
    }
    if (face.fans != nullptr && face.fanLengths != nullptr) {
        const int *f = face.fans;
        for (int i = 0; i < face.fanCount; ++i) {
            const int length = face.fanLengths[i] > 0 ? face.fanLengths[i] : 0;
            for (int k = 1; k + 1 < length; ++k)
                triangles.insert(triangles.end(), {f[0] / 3, f[k] / 3, f[k + 1] / 3});
            f += length;
        }
    }
    if (face.triangles != nullptr)
        for (int i = 0; i < 3 * face.triangleCount; ++i) triangles.push_back(face.triangles[i] / 3);
}

ZylGltfFaceData::ZylGltfFaceData(const Zyl3DBoundingGP &face) : face_(face) {
    face_.GetReadOnly(&storageFlags, &vertices, &vertexFloatCount, &normals, &normalFloatCount,
                      &triangles, &triangleCount, &strips, &stripCount, &stripLengths, &fans,
                      &fanCount, &fanLengths);
}

ZylGltfFaceData::~ZylGltfFaceData() {
    face_.Clear(&storageFlags, &vertices, &vertexFloatCount, &normals, &normalFloatCount,
                &triangles, &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount,
                &fanLengths);
}

void ZylGltfSurfaceReader::AddFace(const Zyl3DBoundingGP &face, int material, bool onBase,
                                   ZylGltfMeshBuilder &mesh) {
    const ZylGltfFaceData data(face);
    ZylGltfFaceTriangles(data, triangles_);
    if (triangles_.empty()) return;
    const float *vertices = data.vertices, *normals = data.normals;
    const int vertexFloats = data.vertexFloatCount, normalFloats = data.normalFloatCount;
    const int vertexCount = vertices != nullptr ? vertexFloats / 3 : 0;
    for (int v : triangles_)
        if (v < 0 || v >= vertexCount) return;  // the face is checked when built; never here

    mesh.ReserveTriangles(material, triangles_.size() / 3);
    if (onBase) {
        for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
            mesh.AddTriangle(material, static_cast<uint32_t>(triangles_[i]),
                             static_cast<uint32_t>(triangles_[i + 1]),
                             static_cast<uint32_t>(triangles_[i + 2]));
        return;
    }

    // Copies of the vertices this face uses, each once.
    if (copied_.size() < static_cast<size_t>(vertexCount)) {
        copied_.resize(vertexCount);
        stamps_.resize(vertexCount, 0);
    }
    if (++stamp_ == 0) {  // wrapped: forget every stamp
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    const bool oneNormal = normalFloats == 0;
    const int normalCount = normals != nullptr ? normalFloats / 3 : 0;
    uint32_t corner[3];
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const int v = triangles_[i];
        if (stamps_[v] != stamp_) {
            const float *normal =
                oneNormal ? normals : (v < normalCount ? normals + 3 * v : nullptr);
            copied_[v] = mesh.AddSurfaceVertex(vertices + 3 * v, normal);
            stamps_[v] = stamp_;
        }
        corner[i % 3] = copied_[v];
        if (i % 3 == 2) mesh.AddTriangle(material, corner[0], corner[1], corner[2]);
    }
}

void ZylGltfSurfaceReader::ReadFace(const Zyl3DBoundingGP &face, int material,
                                    ZylGltfMeshBuilder &mesh) {
    AddFace(face, material, false, mesh);
}

void ZylGltfSurfaceReader::Read(const ZylSurfacicRep &rep, const FaceMaterial &materialOf,
                                ZylGltfMeshBuilder &mesh) {
    const int faceCount = rep.GetFaceCount();
    // The shared buffer's vertices come first in the mesh, so that a face on
    // it indexes them by their own numbers.
    const ZylVertexBuffer *buffer = rep.GetVertexBuffer();
    const bool shared = buffer != nullptr && faceCount > 0 && mesh.SurfaceVertexCount() == 0;
    if (shared) {
        const float *vertices = buffer->GetVertices(), *normals = buffer->GetNormals();
        const int normalCount = normals != nullptr ? buffer->GetNormalCount() : 0;
        mesh.ReserveSurfaceVertices(buffer->GetVertexCount());
        for (int v = 0; v < buffer->GetVertexCount(); ++v)
            mesh.AddSurfaceVertex(vertices + 3 * v, v < normalCount ? normals + 3 * v : nullptr);
    }
    for (int i = 0; i < faceCount; ++i) {
        const Zyl3DFaceGP *face = rep.GetFace(i);
        if (face == nullptr || face->CountTriangles() == 0) continue;
        const bool onBase =
            shared && face->GetSharedVertexBuffer() == buffer && face->GetNormalFloatCount() != 0;
        AddFace(*face, materialOf(i), onBase, mesh);
    }
}
