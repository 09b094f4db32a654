/*
 * Turns the faces of surfacic reps into plain triangle lists of a mesh. ZylGltfFaceData holds a
 * face's arrays while it is read, and ZylGltfFaceTriangles unrolls its strips, fans and single
 * triangles into vertex numbers. Read puts the rep's shared vertex buffer into the mesh first, so
 * that faces on it can use their numbers unchanged; the other faces get copies of the vertices
 * they use. The copying tables are members reused from face to face, so one reader must not serve
 * two threads at once.
 */
#include "ZylGltfSurfaceReader.h"

#include <algorithm>

#include "Zyl3DBoundingGP.h"
#include "ZylGltfMeshBuilder.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexBuffer.h"

void ZylGltfFaceTriangles(const ZylGltfFaceData &face, std::vector<uint32_t> &triangles) {
    // Offsets are not negative (the face is checked when built); a vertex
    // number outside the vertex array is caught by the caller.
    auto vertex = [](int offset) { return static_cast<uint32_t>(offset) / 3; };
    if (face.strips != nullptr && face.stripLengths != nullptr) {
        const int *s = face.strips;
        for (int i = 0; i < face.stripCount; ++i) {
            // A negative length counts as 0, so the step to the next strip never goes backwards.
            const int length = face.stripLengths[i] > 0 ? face.stripLengths[i] : 0;
            for (int k = 0; k + 2 < length; ++k) {
                const uint32_t a = vertex(s[k]), b = vertex(s[k + 1]), c = vertex(s[k + 2]);
                // Every second triangle of a strip runs the other way round, so its last two
                // corners are swapped. Strip 0, 1, 2, 3 gives 0, 1, 2 and then 1, 3, 2, both
                // facing the same side.
                const bool even = k % 2 == 0;
                triangles.push_back(a);
                triangles.push_back(even ? b : c);
                triangles.push_back(even ? c : b);
            }
            s += length;
        }
    }
    if (face.fans != nullptr && face.fanLengths != nullptr) {
        const int *f = face.fans;
        for (int i = 0; i < face.fanCount; ++i) {
            const int length = face.fanLengths[i] > 0 ? face.fanLengths[i] : 0;
            // All triangles of a fan share its first vertex: 5 entries give 3 triangles, and fewer
            // than 3 give none.
            for (int k = 1; k + 1 < length; ++k) {
                triangles.push_back(vertex(f[0]));
                triangles.push_back(vertex(f[k]));
                triangles.push_back(vertex(f[k + 1]));
            }
            f += length;
        }
    }
    if (face.triangles != nullptr)
        for (int i = 0; i < 3 * face.triangleCount; ++i)
            triangles.push_back(vertex(face.triangles[i]));
}

ZylGltfFaceData::ZylGltfFaceData(const Zyl3DBoundingGP &face) : face_(face) {
    face_.GetReadOnly(&storageFlags, &vertices, &vertexFloatCount, &normals, &normalFloatCount,
                      &triangles, &triangleCount, &strips, &stripCount, &stripLengths, &fans,
                      &fanCount, &fanLengths);
}

// Clear gets the same members that GetReadOnly filled. Doing it here covers the early returns of
// AddFace too.
ZylGltfFaceData::~ZylGltfFaceData() {
    face_.Clear(&storageFlags, &vertices, &vertexFloatCount, &normals, &normalFloatCount,
                &triangles, &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount,
                &fanLengths);
}

// With onBase, the caller guarantees that the mesh begins with the vertices this face's numbers
// refer to. Otherwise `st`, when given, holds two floats for each of the face's vertex numbers.
void ZylGltfSurfaceReader::AddFace(const Zyl3DBoundingGP &face, int material, bool onBase,
                                   ZylGltfMeshBuilder &mesh, const float *st) {
    const ZylGltfFaceData data(face);
    const float *vertices = data.vertices, *normals = data.normals;
    const int vertexFloats = data.vertexFloatCount, normalFloats = data.normalFloatCount;
    const uint32_t vertexCount = vertices != nullptr ? static_cast<uint32_t>(vertexFloats / 3) : 0;
    // The face is checked when built: its vertex numbers are all in range.
    auto inRange = [vertexCount](const std::vector<uint32_t> &indices, size_t from) {
        for (size_t i = from; i < indices.size(); ++i)
            if (indices[i] >= vertexCount) return false;
        return true;
    };

    if (onBase) {
        // The buffer's vertices are the mesh's first ones: the face's own
        // numbers index them.
        mesh.ReserveTriangles(material, static_cast<size_t>(face.CountTriangles()));
        std::vector<uint32_t> &indices = mesh.TriangleIndices(material);
        const size_t start = indices.size();
        ZylGltfFaceTriangles(data, indices);
        // The list may already hold triangles of other faces with this material, so only what this
        // face appended is checked and, if a number is out of range, dropped as a whole.
        if (!inRange(indices, start)) indices.resize(start);
        return;
    }
    triangles_.clear();
    ZylGltfFaceTriangles(data, triangles_);
    // Checked before any vertex is copied, so a rejected face leaves no unused vertices in the
    // mesh.
    if (triangles_.empty() || !inRange(triangles_, 0)) return;
    mesh.ReserveTriangles(material, triangles_.size() / 3);

    // Copies of the vertices this face uses, each once.
    if (copied_.size() < vertexCount) {
        copied_.resize(vertexCount);
        stamps_.resize(vertexCount, 0);
    }
    // A new stamp makes the entries of earlier faces stale without clearing the table. 0 is kept
    // for entries never used, which is why a wrapped counter restarts at 1.
    if (++stamp_ == 0) {  // wrapped: forget every stamp
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    // No normal count means that `normals` points to a single normal for the whole face, or is
    // null.
    const bool oneNormal = normalFloats == 0;
    const uint32_t normalCount = normals != nullptr ? static_cast<uint32_t>(normalFloats / 3) : 0;
    uint32_t corner[3];
    for (size_t i = 0; i < triangles_.size(); ++i) {
        const uint32_t v = triangles_[i];
        // The first use of a vertex copies it and later corners reuse the copy: triangles 0, 1, 2
        // and 0, 2, 3 add four vertices, not six.
        if (stamps_[v] != stamp_) {
            const float *normal =
                oneNormal ? normals : (v < normalCount ? normals + 3 * v : nullptr);
            copied_[v] = mesh.AddSurfaceVertex(vertices + 3 * v, normal, st ? st + 2 * v : nullptr);
            stamps_[v] = stamp_;
        }
        corner[i % 3] = copied_[v];
        if (i % 3 == 2) mesh.AddTriangle(material, corner[0], corner[1], corner[2]);
    }
}

void ZylGltfSurfaceReader::ReadFace(const Zyl3DBoundingGP &face, int material,
                                    ZylGltfMeshBuilder &mesh) {
    // Always copies, so it works whatever the mesh already contains.
    AddFace(face, material, false, mesh);
}

void ZylGltfSurfaceReader::Read(const ZylSurfacicRep &rep, const FaceMaterial &materialOf,
                                ZylGltfMeshBuilder &mesh, const float *st) {
    const int faceCount = rep.GetFaceCount();
    // The shared buffer's vertices come first in the mesh, so that a face on
    // it indexes them by their own numbers.
    const ZylVertexBuffer *buffer = rep.GetVertexBuffer();
    // Needs a mesh without surface vertices. If there were some already, the buffer's numbers
    // would point at those, so every face is then copied instead.
    const bool shared = buffer != nullptr && faceCount > 0 && mesh.SurfaceVertexCount() == 0;
    if (shared) {
        const float *vertices = buffer->GetVertices(), *normals = buffer->GetNormals();
        const int normalCount = normals != nullptr ? buffer->GetNormalCount() : 0;
        mesh.AddSurfaceVertices(vertices, normals, static_cast<size_t>(buffer->GetVertexCount()),
                                static_cast<size_t>(normalCount));
        if (st) mesh.SetTextureCoordinates(st, static_cast<size_t>(buffer->GetVertexCount()));
    }
    for (int i = 0; i < faceCount; ++i) {
        const Zyl3DFaceGP *face = rep.GetFace(i);
        if (face == nullptr || face->CountTriangles() == 0) continue;
        // A face with a single normal cannot use the buffer's vertices, which carry normals of
        // their own. It is copied, but still takes its texture coordinates from `st`, since its
        // numbers are those of the buffer.
        const bool onBase =
            shared && face->GetSharedVertexBuffer() == buffer && face->GetNormalFloatCount() != 0;
        const bool onBuffer = shared && face->GetSharedVertexBuffer() == buffer;
        AddFace(*face, materialOf(i), onBase, mesh, onBuffer ? st : nullptr);
    }
}
