#include "ZylVrmlMakerFaceGPs.h"

#include <climits>

#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DFaceGP.h"
#include "ZylVrmlFaceTriangles.h"
#include "ZylVrmlOptions.h"

ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DFaceGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DPlanarFaceGP)
ZYL_DEFINE_VRML_MAKER(ZylVrmlMaker3DCurvedPipeGP)

namespace {

// What a face's read-only accessor gives.
struct FaceData {
    int storageFlags = 0;
    const float *vertices = nullptr;
    int vertexFloatCount = 0;
    const float *normals = nullptr;
    int normalFloatCount = 0;
    const int *triangles = nullptr;
    int triangleCount = 0;
    const int *strips = nullptr;
    int stripCount = 0;
    const int *stripLengths = nullptr;
    const int *fans = nullptr;
    int fanCount = 0;
    const int *fanLengths = nullptr;

    void Read(const Zyl3DBoundingGP &face) {
        face.GetReadOnly(&storageFlags, &vertices, &vertexFloatCount, &normals, &normalFloatCount,
                         &triangles, &triangleCount, &strips, &stripCount, &stripLengths, &fans,
                         &fanCount, &fanLengths, nullptr, nullptr, nullptr);
        // A list without its array is an empty list.
        if (!triangles || triangleCount < 0) triangleCount = 0;
        if (!strips || !stripLengths || stripCount < 0) stripCount = 0;
        if (!fans || !fanLengths || fanCount < 0) fanCount = 0;
    }

    void HandBack(const Zyl3DBoundingGP &face) {
        face.Clear(&storageFlags, &vertices, &vertexFloatCount, &normals, &normalFloatCount,
                   &triangles, &triangleCount, &strips, &stripCount, &stripLengths, &fans,
                   &fanCount, &fanLengths, nullptr, nullptr, nullptr);
    }
};

// Triangles the face produces: length - 2 per strip or fan of 3 or more
// vertices, plus the isolated triangles. -1 when that does not fit an int.
int Capacity(const FaceData &face) {
    long long total = face.triangleCount;
    for (int i = 0; i < face.stripCount; ++i)
        if (face.stripLengths[i] > 2) total += face.stripLengths[i] - 2;
    for (int i = 0; i < face.fanCount; ++i)
        if (face.fanLengths[i] > 2) total += face.fanLengths[i] - 2;
    return total > INT_MAX / 3 ? -1 : static_cast<int>(total);
}

enum class NormalRule { PerVertex, Single };

// Feeds the face's connectivity to the writer's triangle assembly and writes
// the face set.
void WriteFace(const FaceData &face, NormalRule rule, ZylVrmlOptions *writer) {
    const int capacity = Capacity(face);
    if (capacity <= 0) return;
    const bool single = rule == NormalRule::Single;
    // Without collecting the indices, when no offset is negative (the
    // assembly takes the vertex -1 for "none"; such a face goes through it).
    const ZylVrmlFaceTriangles triangles(face.triangles, face.triangleCount, face.strips,
                                         face.stripCount, face.stripLengths, face.fans,
                                         face.fanCount, face.fanLengths);
    if (triangles.Usable()) {
        if (writer->InitGL(face.vertices, face.vertexFloatCount, face.normals,
                           single ? 1 : face.normalFloatCount, 0))
            writer->WriteFaceSet(triangles, single);
        return;
    }
    if (!writer->InitGL(face.vertices, face.vertexFloatCount, face.normals,
                        single ? 1 : face.normalFloatCount, capacity))
        return;
    auto normalOf = [single](int vertex) { return single ? 0 : vertex; };

    const int *offset = face.strips;
    for (int s = 0; s < face.stripCount; ++s) {
        for (int j = 0; j < face.stripLengths[s]; ++j, ++offset)
            writer->Strip(*offset / 3, normalOf(*offset / 3));
        writer->Reset();
    }
    offset = face.fans;
    for (int f = 0; f < face.fanCount; ++f) {
        for (int j = 0; j < face.fanLengths[f]; ++j, ++offset)
            writer->Fan(*offset / 3, normalOf(*offset / 3));
        writer->Reset();
    }
    for (int corner = 0; corner < 3 * face.triangleCount; ++corner) {
        const int vertex = face.triangles[corner] / 3;
        writer->Triangle(vertex, normalOf(vertex));
    }
    if (face.triangleCount > 0) writer->Reset();
    writer->Free();
}

}  // namespace

int ZylVrmlMaker3DFaceGP::Make(ZylVrmlOptions *writer) {
    Zyl3DFaceGP *gp = dynamic_cast<Zyl3DFaceGP *>(GetImpl());
    if (!writer || !gp) return 0;
    FaceData face;
    face.Read(*gp);
    // The colour step runs even for a face without triangles: it consumes the
    // face's entry of the rep's attribute array.
    writer->WriteFaceGpAttribute();
    WriteFace(face, NormalRule::PerVertex, writer);
    return 1;
}

int ZylVrmlMaker3DPlanarFaceGP::Make(ZylVrmlOptions *writer) {
    Zyl3DPlanarFaceGP *gp = dynamic_cast<Zyl3DPlanarFaceGP *>(GetImpl());
    if (!writer || !gp) return 0;
    writer->WriteFaceGpAttribute();
    FaceData face;
    face.Read(*gp);
    WriteFace(face, NormalRule::Single, writer);
    return 1;
}

int ZylVrmlMaker3DCurvedPipeGP::Make(ZylVrmlOptions *writer) {
    Zyl3DCurvedPipeGP *gp = dynamic_cast<Zyl3DCurvedPipeGP *>(GetImpl());
    if (!writer || !gp) return 0;
    FaceData face;
    face.Read(*gp);
    WriteFace(face, NormalRule::PerVertex, writer);
    // The pipe made its arrays for this reader; hand them back whatever was
    // written (also when the face had no triangles).
    face.HandBack(*gp);
    return 1;
}
