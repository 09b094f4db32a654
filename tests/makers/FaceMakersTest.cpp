// Face, planar-face and curved-pipe makers: connectivity to face sets, the
// normals they index and the colour step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportText.h"
#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DFaceGP.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylVrmlMakerBase.h"
#include "ZylVrmlOptions.h"

namespace {

// Six vertices on a zigzag, each with the normal +Z.
const float kVertices[] = {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0, 5, 1, 0};
// There is one normal per vertex, so the same offset finds a vertex and its normal, and a face set
// can repeat its coordinate lines as its normal lines.
const float kNormals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
const float kUp[] = {0, 0, 1};

// Offsets count floats, not vertices: vertex n starts at 3n, so the offset 9 comes out as index 3.
// Strips lie one after another in `strips`, with the vertices of each counted in `stripLengths`;
// fans work alike.
struct Connectivity {
    std::vector<int> triangles;  // 3 offsets per triangle
    std::vector<int> strips, stripLengths;
    std::vector<int> fans, fanLengths;
};

// An empty list becomes a null pointer, to go with the count 0 that is passed for it.
const int *Data(const std::vector<int> &v) { return v.empty() ? nullptr : v.data(); }

// The 18s count floats (six vertices of three), the triangle count is the offsets divided by 3,
// and the strip and fan counts are the numbers of lengths. The caller releases the face.
Zyl3DFaceGP *Face(const Connectivity &c) {
    return new Zyl3DFaceGP(kVertices, 18, kNormals, 18, Data(c.triangles),
                           static_cast<int>(c.triangles.size() / 3), Data(c.strips),
                           static_cast<int>(c.stripLengths.size()), Data(c.stripLengths),
                           Data(c.fans), static_cast<int>(c.fanLengths.size()), Data(c.fanLengths));
}

// Takes the same connectivity as Face, but the single vector kUp in place of an array of normals.
Zyl3DPlanarFaceGP *PlanarFace(const Connectivity &c) {
    return new Zyl3DPlanarFaceGP(
        kVertices, 18, kUp, Data(c.triangles), static_cast<int>(c.triangles.size() / 3),
        Data(c.strips), static_cast<int>(c.stripLengths.size()), Data(c.stripLengths), Data(c.fans),
        static_cast<int>(c.fanLengths.size()), Data(c.fanLengths), nullptr, 0, 0, nullptr, nullptr);
}

std::string FaceSet(const std::string &coordLines, const std::string &normalLines) {
    return "IndexedFaceSet {\n\tcoordIndex [" + coordLines + "]\n\tnormalIndex [" + normalLines +
           "]\n}";
}

const char kVertexBlock[] =
    "Coordinate3 {\n\tpoint\t[\n\t\t 0 0 0,\n\t\t 1 1 0,\n\t\t 2 0 0,\n\t\t 3 1 0,\n"
    "\t\t 4 0 0,\n\t\t 5 1 0,\n\t\t]}\n";
const char kNormalBlock[] =
    "Normal {\n\tvector\t[\n\t\t0 0 1,\n\t\t0 0 1,\n\t\t0 0 1,\n\t\t0 0 1,\n\t\t0 0 1,\n"
    "\t\t0 0 1,\n\t\t]}\n";
const char kOneNormal[] = "Normal {\n\tvector\t[\n\t\t0 0 1,\n\t\t]}\n";

struct ConnectivityCase {
    const char *name;
    Connectivity connectivity;
    const char *triangles;  // the face set's index lines; empty: no face set
};

// Faces indexing the rep-wide vertices (edit mode 0) write only their face set.
TEST(FaceMaker, StripsFansAndTrianglesBecomeTrianglesInThatOrder) {
    // Within a strip every second triangle swaps its last two vertices to keep the winding: the
    // strip of 5 gives 0,1,2, then 1,3,2, then 2,3,4. A fan keeps its first vertex: 0,1,2, then
    // 0,2,3. In the last case the one-vertex strip is passed over and the next begins at offset 3,
    // which gives 1,2,3 and 2,4,3.
    const ConnectivityCase cases[] = {
        {"strip of 4", {{}, {0, 3, 6, 9}, {4}, {}, {}}, " 0,1,2,-1,\n 1,3,2,-1,\n"},
        {"strip of 5", {{}, {0, 3, 6, 9, 12}, {5}, {}, {}}, " 0,1,2,-1,\n 1,3,2,-1,\n 2,3,4,-1,\n"},
        {"fan of 4", {{}, {}, {}, {0, 3, 6, 9}, {4}}, " 0,1,2,-1,\n 0,2,3,-1,\n"},
        {"two triangles", {{0, 3, 6, 9, 12, 15}, {}, {}, {}, {}}, " 0,1,2,-1,\n 3,4,5,-1,\n"},
        {"two strips do not join",
         {{}, {0, 3, 6, 9, 12, 15}, {3, 3}, {}, {}},
         " 0,1,2,-1,\n 3,4,5,-1,\n"},
        {"strip, fan, then triangle",
         {{15, 12, 0}, {0, 3, 6}, {3}, {9, 12, 15}, {3}},
         " 0,1,2,-1,\n 3,4,5,-1,\n 5,4,0,-1,\n"},
        {"short strips and fans only", {{}, {0, 3, 6, 9}, {2, 2}, {0}, {1}}, ""},
        // A strip or fan under 3 vertices adds no triangle to the capacity, and
        // takes none from it.
        {"short strip and fan beside long ones",
         {{12, 9, 6}, {0, 3, 6, 9, 12}, {1, 4}, {15, 0, 3, 6, 9, 12}, {2, 4}},
         " 1,2,3,-1,\n 2,4,3,-1,\n 1,2,3,-1,\n 1,3,4,-1,\n 4,3,2,-1,\n"},
    };
    for (const ConnectivityCase &c : cases) {
        SCOPED_TRACE(c.name);
        Zyl3DFaceGP *face = Face(c.connectivity);
        // An empty string in the table means no text at all, not a face set with empty index
        // lists.
        const std::string expected = *c.triangles ? FaceSet(c.triangles, c.triangles) : "";
        EXPECT_EQ(expected, MakeText(face));
        face->Release();
    }
}

TEST(FaceMaker, OwnVerticesAreWrittenInEditMode1) {
    Zyl3DFaceGP *face = Face({{}, {0, 3, 6, 9}, {4}, {}, {}});
    const std::string lines = " 0,1,2,-1,\n 1,3,2,-1,\n";
    EXPECT_EQ(std::string(kVertexBlock) + kNormalBlock + FaceSet(lines, lines),
              MakeText(face, [](ZylVrmlOptions &w) { w.SetEditMode(1); }));
    face->Release();
}

TEST(PlanarFaceMaker, WritesItsOneNormalAndIndexesIt) {
    // The triangle comes out last, as 3,4,5, because the strip goes before it. Each corner has the
    // normal index 0, the only vector there is. Mode 1 adds just the vertex block, while the
    // normal is written in both modes.
    Zyl3DPlanarFaceGP *face = PlanarFace({{9, 12, 15}, {0, 3, 6, 9}, {4}, {}, {}});
    const std::string coords = " 0,1,2,-1,\n 1,3,2,-1,\n 3,4,5,-1,\n";
    const std::string normals = " 0,0,0,-1,\n 0,0,0,-1,\n 0,0,0,-1,\n";
    EXPECT_EQ(std::string(kOneNormal) + FaceSet(coords, normals), MakeText(face));
    EXPECT_EQ(std::string(kVertexBlock) + kOneNormal + FaceSet(coords, normals),
              MakeText(face, [](ZylVrmlOptions &w) { w.SetEditMode(1); }));
    face->Release();
}

// A face without triangles still takes its entry of the bound attribute
// array (and writes its material); the planar face takes the next one. The
// planar face is dispatched to its own maker: it writes one normal.
TEST(FaceMaker, ColourStepRunsEvenForAFaceWithoutTriangles) {
    ZylGraphicAttributeSet entries[2];
    entries[0].SetColorIndex(2);  // red
    entries[1].SetColorIndex(4);  // blue
    Zyl3DFaceGP *empty = Face({{}, {0, 3}, {2}, {}, {}});
    Zyl3DPlanarFaceGP *planar = PlanarFace({{0, 3, 6}, {}, {}, {}, {}});
    // The callback sends the empty face through the same writer that MakeText then uses for the
    // planar face, so both draw on one array. If the empty face took no entry, the planar face
    // would come out red instead of blue.
    const std::string text = MakeText(planar, [&](ZylVrmlOptions &w) {
        w.SetSurfacicRepAttrinbute(entries, 2);
        ZylVrmlDispatch(empty, &w);
    });
    EXPECT_EQ(std::string("Material {\ndiffuseColor 1 0 0 \n}\n") +
                  "Material {\ndiffuseColor 0 0 1 \n}\n" + kOneNormal +
                  FaceSet(" 0,1,2,-1,\n", " 0,0,0,-1,\n"),
              text);
    empty->Release();
    planar->Release();
}

TEST(CurvedPipeMaker, WritesAllItsTrianglesWithoutColourAndHandsTheArraysBack) {
    const std::vector<int> triangles = {15, 12, 0}, strips = {0, 3, 6, 9}, stripLengths = {4},
                           fans = {9, 12, 15}, fanLengths = {3};
    Zyl3DCurvedPipeGP *pipe =
        new Zyl3DCurvedPipeGP(kVertices, 18, kNormals, 18, triangles.data(), 1, strips.data(), 1,
                              stripLengths.data(), fans.data(), 1, fanLengths.data());
    ZylGraphicAttributeSet entry;
    // Red is bound here, yet the expected text has no material.
    entry.SetColorIndex(2);
    // The strip gives the first two triangles, the fan 3,4,5 and the single triangle 15,12,0 gives
    // 5,4,0.
    const std::string lines = " 0,1,2,-1,\n 1,3,2,-1,\n 3,4,5,-1,\n 5,4,0,-1,\n";
    EXPECT_EQ(FaceSet(lines, lines),
              MakeText(pipe, [&](ZylVrmlOptions &w) { w.SetSurfacicRepAttrinbute(&entry, 1); }));
    EXPECT_EQ(0, pipe->GetOutstandingCount());
    pipe->Release();
}

TEST(CurvedPipeMaker, PipeWithoutTrianglesStillHandsItsArraysBack) {
    // Two vertices make no triangle, so nothing is written, but the count of arrays still out must
    // be 0 on this path too.
    const std::vector<int> strips = {0, 3}, stripLengths = {2};
    Zyl3DCurvedPipeGP *pipe =
        new Zyl3DCurvedPipeGP(kVertices, 18, kNormals, 18, nullptr, 0, strips.data(), 1,
                              stripLengths.data(), nullptr, 0, nullptr);
    EXPECT_EQ("", MakeText(pipe));
    EXPECT_EQ(0, pipe->GetOutstandingCount());
    pipe->Release();
}

}  // namespace
