// Face, line and point sets: the polygons a face set hands to the facet
// service (trailing faces, empty faces, bad indices), its material and
// normal bindings, its placement (clockwise, mirrored) and crease angle; the
// segments, ranges and colour bindings of line and point sets.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ImportTestSupport.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineRep.h"
#include "ZylSceneSummary.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexBuffer.h"

namespace {

// The unit square in the plane z = 0, counter-clockwise seen from +Z. The trailing space lets the
// next node be appended directly.
const char kSquare[] = "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } ";

// A failed summary is reported here, but the object is still returned and the caller's comparisons
// run on it.
ZylSceneSummary Summary(const ImportedScene &scene) {
    ZylSceneSummary summary;
    EXPECT_TRUE(ZylSummarizeScene(scene.root(), summary));
    return summary;
}

// Reports any count but one and then returns null, so callers need an ASSERT_NE before they use
// the result.
const ZylSurfacicRep *OnlySurface(const ImportedScene &scene) {
    const std::vector<DrawnRep> reps = DrawnReps(scene.root(), "ZylSurfacicRep");
    EXPECT_EQ(1u, reps.size());
    return reps.size() == 1 ? static_cast<const ZylSurfacicRep *>(reps[0].rep) : nullptr;
}

using Rgb = std::tuple<unsigned, unsigned, unsigned>;

// Takes just the three colour channels, so two sets that differ elsewhere still compare equal.
Rgb ColourOf(const ZylGraphicAttributeSet &set) {
    return Rgb{set.GetRed(), set.GetGreen(), set.GetBlue()};
}

TEST(FaceSet, PolygonsOfTheIndexList) {
    // The area catches what the counts miss. Splitting the concave quadrilateral from its first
    // corner also gives two triangles, but they overlap and add up to 2 + 8 = 10 instead of 6. The
    // concave polygon is a 4 by 3 rectangle less a notch of 4, so 8. Repeating its reflex corner
    // must not add a fourth triangle. The square has points 0 to 3, so index 4 is the first one
    // past it.
    const struct {
        const char *name;
        const char *body;
        long long surfaces, triangles;
        double area;
    } cases[] = {
        {"two closed faces", "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 2, 3, 0, -1 ] }", 1, 2,
         1.0},
        {"the only face without its -1", "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }", 1, 2, 1.0},
        {"a last face without its -1", "IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 2, 3, 0 ] }", 1,
         2, 1.0},
        {"empty faces first and between",
         "IndexedFaceSet { coordIndex [ -1, 0, 1, 2, -1, -1, 2, 3, 0, -1 ] }", 1, 2, 1.0},
        {"faces of fewer than three vertices",
         "IndexedFaceSet { coordIndex [ 0, 1, -1, 3, -1, 0, 1, 2, -1 ] }", 1, 1, 0.5},
        {"a face with an index past the points is dropped, the rest kept",
         "IndexedFaceSet { coordIndex [ 0, 1, 4, -1, 0, 2, 3, -1 ] }", 1, 1, 0.5},
        {"a negative index other than -1", "IndexedFaceSet { coordIndex [ 0, 1, -2, 3 ] }", 0, 0,
         0.0},
        {"an empty index list", "IndexedFaceSet { coordIndex [ ] }", 0, 0, 0.0},
        {"no face made: no rep", "IndexedFaceSet { coordIndex [ 0, 1, -1 ] }", 0, 0, 0.0},
        {"a concave polygon",
         "Coordinate3 { point [ 0 0 0, 4 0 0, 4 3 0, 2 1 0, 0 3 0 ] } "
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, 4 ] }",
         1, 3, 8.0},
        {"a concave quadrilateral, its reflex corner second",
         "Coordinate3 { point [ 0 0 0, 2 1 0, 4 0 0, 2 4 0 ] } "
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }",
         1, 2, 6.0},
        {"a concave quadrilateral, clockwise",
         "ShapeHints { vertexOrdering CLOCKWISE } Coordinate3 { point [ 0 0 0, 2 1 0, 4 0 0, 2 4 0 "
         "] } IndexedFaceSet { coordIndex [ 3, 2, 1, 0 ] }",
         1, 2, 6.0},
        // Its edges cross at (2.4, 1.2): two lobes of 2.4 and 5.4.
        {"a crossed quadrilateral",
         "Coordinate3 { point [ 0 0 0, 6 3 0, 6 0 0, 0 2 0 ] } "
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }",
         1, 2, 7.8},
        {"a concave polygon with its reflex corner repeated",
         "Coordinate3 { point [ 0 0 0, 4 0 0, 4 3 0, 2 1 0, 2 1 0, 0 3 0 ] } "
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, 4, 5 ] }",
         1, 3, 8.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A case with its own Coordinate3 replaces the square, because a face set uses the
        // coordinates that come last before it.
        ImportedScene scene(std::string("Separator { ") + kSquare + c.body + " }");
        const ZylSceneSummary summary = Summary(scene);
        EXPECT_EQ(c.surfaces, summary.surfacicReps);
        EXPECT_EQ(c.triangles, summary.triangles);
        EXPECT_NEAR(c.area, summary.area, 1e-6);
    }
}

TEST(FaceSet, WithoutCoordinatesMakesNothingAndLeavesTheNextSetWhole) {
    // The first set has indices but no points yet. The second must give one surface made of its
    // own triangle alone, with area 2 * 2 / 2 = 2.
    ImportedScene scene("Separator { IndexedFaceSet { coordIndex [ 0, 1, 2 ] } "
                        "Coordinate3 { point [ 0 0 0, 2 0 0, 0 2 0 ] } IndexedFaceSet { coordIndex "
                        "[ 0, 1, 2 ] } }");
    const ZylSceneSummary summary = Summary(scene);
    EXPECT_EQ(1, summary.surfacicReps);
    EXPECT_NEAR(2.0, summary.area, 1e-6);
}

// Four unit squares side by side, one face each.
const char kFourFaces[] =
    "Coordinate3 { point [ 0 0 0, 1 0 0, 2 0 0, 3 0 0, 4 0 0, 0 1 0, 1 1 0, 2 1 0, 3 1 0, 4 1 0 ] }"
    " IndexedFaceSet { coordIndex [ 0, 1, 6, 5, -1, 1, 2, 7, 6, -1, 2, 3, 8, 7, -1, "
    "3, 4, 9, 8, -1 ] materialIndex [ 2, 0 ] }";
// Three materials for four faces, so face 3 shows what happens past the end of the list.
const char kThreeColours[] = "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1 ] } ";

// Faces of equal colour are merged into one face of the rep, so the expected lists can be shorter
// than the four squares. Under PER_FACE face 3 falls back to red and joins face 0, which leaves
// three. Under PER_FACE_INDEXED faces 1, 2 and 3 are all red, which leaves two.
TEST(FaceSet, MaterialBindingsColourTheFaces) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    const struct {
        const char *binding;
        std::vector<Rgb> faces;  // the rep's faces: one per colour, in order of first use
    } cases[] = {
        {"OVERALL", {red}},
        {"PER_VERTEX", {red}},  // per-vertex materials are not kept: material 0 for the set
        // Faces 0, 1, 2 take materials 0, 1, 2; face 3, past the list, material 0.
        {"PER_FACE", {red, green, blue}},
        {"PER_PART", {red, green, blue}},
        // materialIndex [ 2, 0 ]: faces 0 and 1 take 2 and 0, faces past it material 0.
        {"PER_FACE_INDEXED", {blue, red}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.binding);
        ImportedScene scene(std::string("Separator { ") + kThreeColours +
                            "MaterialBinding { value " + c.binding + " } " + kFourFaces + " }");
        const ZylSurfacicRep *rep = OnlySurface(scene);
        ASSERT_NE(nullptr, rep);
        std::vector<Rgb> faces;
        for (int i = 0; i < rep->GetFaceCount(); ++i)
            faces.push_back(ColourOf(rep->GetFaceAttributeSet(i)));
        // Comparing whole vectors checks the number of faces, their colours and the order of first
        // use together.
        EXPECT_EQ(c.faces, faces);
        // The rep as a whole carries the colour of its first face.
        EXPECT_EQ(c.faces.front(), ColourOf(rep->GetGraphicAttributeSet()));
    }
    // With no Material node the colour is the default grey, 55 in each channel.
    ImportedScene grey(std::string("Separator { ") + kFourFaces + " }");
    const ZylSurfacicRep *rep = OnlySurface(grey);
    ASSERT_NE(nullptr, rep);
    EXPECT_EQ(Rgb(55, 55, 55), ColourOf(rep->GetGraphicAttributeSet()));
}

// The set of (position, normal) pairs of a rep's vertex buffer, rounded.
std::set<std::vector<long>> VertexNormals(const ZylSurfacicRep &rep) {
    // A set, so neither the order of the buffer nor a repeated pair matters. The price is that
    // duplicate vertices go unnoticed here; the crease angle test counts vertices instead.
    std::set<std::vector<long>> pairs;
    const ZylVertexBuffer *buffer = rep.GetVertexBuffer();
    // An empty result stands for a missing buffer or one without a normal for each vertex. No case
    // expects an empty set, so the comparison then fails.
    if (!buffer || buffer->GetNormalCount() != buffer->GetVertexCount()) return pairs;
    for (int v = 0; v < buffer->GetVertexCount(); ++v) {
        std::vector<long> pair;
        // Positions come first, then normals, in hundredths: 100 means 1.0. Rounding makes exact
        // comparison possible, since 0.999999 also gives 100.
        for (int k = 0; k < 3; ++k)
            pair.push_back(std::lround(buffer->GetVertices()[3 * v + k] * 100));
        for (int k = 0; k < 3; ++k)
            pair.push_back(std::lround(buffer->GetNormals()[3 * v + k] * 100));
        pairs.insert(pair);
    }
    return pairs;
}

TEST(FaceSet, NormalBindingsPickGivenNormalsOrComputeThem) {
    // Given normals lean towards x, y or -x; a computed one is the face's +z.
    const char normals[] = "Normal { vector [ 1 0 0, 0 1 0, -1 0 0 ] } ";
    // Each row is x, y, z and then the normal, all times 100. Three normals are given for four
    // points or four faces, so the last one is computed as +Z. In the PER_FACE case four triangles
    // share the square's points, and each point needs one vertex for every normal it is used with:
    // point 0 appears four times. In the OVERALL case normalIndex [ 1 ] picks the second vector,
    // +Y.
    const struct {
        const char *name;
        const char *nodes;
        std::set<std::vector<long>> pairs;
    } cases[] = {
        {"PER_VERTEX: the normal of the coordinate index, computed past the list",
         "NormalBinding { value PER_VERTEX } IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }",
         {{0, 0, 0, 100, 0, 0},
          {100, 0, 0, 0, 100, 0},
          {100, 100, 0, -100, 0, 0},
          {0, 100, 0, 0, 0, 100}}},
        {"PER_VERTEX_INDEXED: normalIndex by position, computed past it",
         "NormalBinding { value PER_VERTEX_INDEXED } "
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] normalIndex [ 2, 2, 1 ] }",
         {{0, 0, 0, -100, 0, 0},
          {100, 0, 0, -100, 0, 0},
          {100, 100, 0, 0, 100, 0},
          {0, 100, 0, 0, 0, 100}}},
        {"PER_FACE: face f takes normal f, computed past the list",
         "NormalBinding { value PER_FACE } IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 3, 0, 2, "
         "-1, 0, 2, 3, -1, 0, 1, 3, -1 ] }",
         {{0, 0, 0, 100, 0, 0},
          {100, 0, 0, 100, 0, 0},
          {100, 100, 0, 100, 0, 0},
          {0, 100, 0, 0, 100, 0},
          {0, 0, 0, 0, 100, 0},
          {100, 100, 0, 0, 100, 0},
          {0, 0, 0, -100, 0, 0},
          {100, 100, 0, -100, 0, 0},
          {0, 100, 0, -100, 0, 0},
          {0, 0, 0, 0, 0, 100},
          {100, 0, 0, 0, 0, 100},
          {0, 100, 0, 0, 0, 100}}},
        {"OVERALL: normalIndex value 0 for every vertex",
         "NormalBinding { value OVERALL } "
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] normalIndex [ 1 ] }",
         {{0, 0, 0, 0, 100, 0},
          {100, 0, 0, 0, 100, 0},
          {100, 100, 0, 0, 100, 0},
          {0, 100, 0, 0, 100, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The normals stand before the case's nodes because a node only affects the shapes that
        // follow it.
        ImportedScene scene(std::string("Separator { ") + kSquare + normals + c.nodes + " }");
        const ZylSurfacicRep *rep = OnlySurface(scene);
        ASSERT_NE(nullptr, rep);
        EXPECT_EQ(c.pairs, VertexNormals(*rep));
    }
}

// The normal of each triangle's corners against the triangle's own winding:
// +1 when every corner's normal is on the front side, -1 when every one is on
// the back, 0 when they disagree. Also gives the world z of the first normal.
int WindingAgreement(const ImportedScene &scene, double &firstNormalZ) {
    const std::vector<DrawnRep> reps = DrawnReps(scene.root(), "ZylSurfacicRep");
    // firstNormalZ is not set on this path. The 0 returned is never the agreement a caller
    // expects.
    if (reps.size() != 1) return 0;
    const auto *rep = static_cast<const ZylSurfacicRep *>(reps[0].rep);
    const ZylVertexBuffer *buffer = rep->GetVertexBuffer();
    // These count triangle corners, not triangles or faces.
    int front = 0, back = 0;
    for (int i = 0; i < rep->GetFaceCount(); ++i) {
        const float *vertices = nullptr;
        const int *triangles = nullptr, *fans = nullptr, *fanLengths = nullptr;
        int triangleCount = 0, fanCount = 0;
        // A face may hold its geometry as separate triangles, as fans or as both, so both are
        // fetched and brought into one list.
        rep->GetFace(i)->GetReadOnly(nullptr, &vertices, nullptr, nullptr, nullptr, &triangles,
                                     &triangleCount, nullptr, nullptr, nullptr, &fans, &fanCount,
                                     &fanLengths);
        // The entries are offsets into the float array, not vertex numbers: they are added to the
        // vertex pointer below without a factor of 3.
        std::vector<int> corners(triangles, triangles + 3 * triangleCount);
        // Turns each fan into triangles that keep its winding: the entries 0, 3, 6, 9 give (0, 3,
        // 6) and (0, 6, 9). The fans lie one after the other, so start must grow by the length of
        // the current fan before f moves on, which the single expression does in that order.
        for (int f = 0, start = 0; f < fanCount; start += fanLengths[f++])
            for (int k = 1; k + 1 < fanLengths[f]; ++k)
                corners.insert(corners.end(), {fans[start], fans[start + k], fans[start + k + 1]});
        for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
            const float *p = vertices + corners[t], *q = vertices + corners[t + 1],
                        *r = vertices + corners[t + 2];
            // Two edges from the first corner. Their cross product n points to the front of the
            // triangle as it is wound, and its length does not matter because only a sign is used
            // below.
            const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
            const double w[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
            const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                                 u[0] * w[1] - u[1] * w[0]};
            for (std::size_t k = t; k < t + 3; ++k) {
                // The same offset serves the face's vertices and the buffer's normals, so the two
                // arrays must run in step.
                const float *normal = buffer->GetNormals() + corners[k];
                // A dot product of exactly 0 counts as the back, so a normal lying in the
                // triangle's plane prevents a result of 1.
                const double dot = n[0] * normal[0] + n[1] * normal[1] + n[2] * normal[2];
                (dot > 0 ? front : back) += 1;
            }
        }
    }
    firstNormalZ = buffer->GetNormals()[2];
    // No corners at all also gives 0, since neither count is then positive.
    return front > 0 && back == 0 ? 1 : (back > 0 && front == 0 ? -1 : 0);
}

TEST(FaceSet, FrontFacesStayFrontWhenClockwiseOrMirrored) {
    // The indices 0, 3, 2, 1 run clockwise seen from +Z. With the CLOCKWISE hint that makes +Z the
    // front; with unknown ordering they are read as counter-clockwise and the front is -Z.
    // Mirroring in x keeps the normal at +Z but turns the winding over. Mirroring in z leaves the
    // flat square where it is and flips the normal. In both cases the triangles must be reversed
    // to agree with their normals.
    const struct {
        const char *name;
        const char *nodes;
        double normalZ;  // the side the square's computed normals face
    } cases[] = {
        {"counter-clockwise", "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }", 1},
        {"clockwise, reversed",
         "ShapeHints { vertexOrdering CLOCKWISE } IndexedFaceSet { coordIndex [ 0, 3, 2, 1 ] }", 1},
        {"order unknown, kept as given",
         "ShapeHints { vertexOrdering UNKNOWN_ORDERING } "
         "IndexedFaceSet { coordIndex [ 0, 3, 2, 1 ] }",
         -1},
        {"mirrored in x",
         "Scale { scaleFactor -1 1 1 } IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }", 1},
        {"mirrored in z",
         "Scale { scaleFactor 1 1 -1 } IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportedScene scene(std::string("Separator { ") + kSquare + c.nodes + " }");
        // Starts at 0, which no case expects, so an early return from WindingAgreement cannot
        // pass.
        double normalZ = 0;
        EXPECT_EQ(1, WindingAgreement(scene, normalZ));
        EXPECT_NEAR(c.normalZ, normalZ, 1e-6);
    }
}

TEST(FaceSet, CreaseAngleDecidesWhereNormalsAreShared) {
    // Two squares folded by 90 degrees along the edge of points 1 and 2.
    const char fold[] = "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 1 0 -1, 1 1 -1 ] } "
                        "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 1, 4, 5, 2, -1 ] }";
    // The face normals are +Z and +X, which is an angle of about 1.571. Crease angles of 0.5 and
    // 1.0 lie below it, so points 1 and 2 get one vertex for each face: 4 + 4 = 8. At 1.6 the edge
    // is smooth and they are shared, which leaves 6.
    const struct {
        const char *hints;
        int vertices;  // six points, the fold's two once or twice
    } cases[] = {
        {"", 8},  // the default crease angle 0.5: a sharp fold
        {"ShapeHints { creaseAngle 1.0 }", 8},
        {"ShapeHints { creaseAngle 1.6 }", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hints);
        ImportedScene scene(std::string("Separator { ") + c.hints + fold + " }");
        const ZylSurfacicRep *rep = OnlySurface(scene);
        ASSERT_NE(nullptr, rep);
        // The buffer is checked on its own because its vertex count is what this test reads.
        ASSERT_NE(nullptr, rep->GetVertexBuffer());
        EXPECT_EQ(c.vertices, rep->GetVertexBuffer()->GetVertexCount());
    }
}

TEST(FaceSet, ShapeHintsGiveTheObjectType) {
    // Without hints a face set gets type 2. Declaring the shape SOLID gives 3, the value the Cube,
    // cones and spheres have.
    const struct {
        const char *hints;
        unsigned type;
    } cases[] = {{"", 2}, {"ShapeHints { shapeType SOLID }", 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hints);
        ImportedScene scene(std::string("Separator { ") + c.hints + kSquare +
                            "IndexedFaceSet { coordIndex [ 0, 1, 2 ] } }");
        const ZylSurfacicRep *rep = OnlySurface(scene);
        ASSERT_NE(nullptr, rep);
        EXPECT_EQ(c.type, rep->GetGraphicAttributeSet().GetShapeType());
        EXPECT_EQ(0, rep->GetEditMode());
    }
}

// The segments of the line reps, as rounded world coordinates.
std::vector<std::vector<long>> Segments(const ImportedScene &scene) {
    // One entry for each line rep, in the order DrawnReps finds them, so the tests check the order
    // as well.
    std::vector<std::vector<long>> segments;
    for (const DrawnRep &drawn : DrawnReps(scene.root(), "Zyl3DLineRep")) {
        // The points are read from the rep without applying drawn.world. The translated case below
        // relies on the placement already being in them.
        const Zyl3DLineGP *gp = static_cast<const Zyl3DLineRep *>(drawn.rep)->GetGP();
        std::vector<long> segment;
        // Two end points of three floats, in tenths: 10 means 1.0.
        for (int i = 0; i < 6; ++i) segment.push_back(std::lround(gp->GetPoints()[i] * 10));
        segments.push_back(segment);
    }
    return segments;
}

TEST(LineSet, SegmentsOfThePolylines) {
    // Five points, so indices 0 to 4 are valid and 7 is past the end.
    const char points[] = "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 0 0 1 ] } ";
    // Each name gives the indices of the two end points; the values are in the tenths that
    // Segments returns.
    const std::vector<long> s01{0, 0, 0, 10, 0, 0}, s12{10, 0, 0, 10, 10, 0},
        s23{10, 10, 0, 0, 10, 0}, s34{0, 10, 0, 0, 0, 10};
    // A bad index costs only the segments that touch it. In 0, 1, 7, 2, 3, -5, 4 the pairs 0-1 and
    // 2-3 remain, and no segment bridges the gap from 1 to 2 or from 3 to 4. A face set, in
    // contrast, drops the whole face.
    const struct {
        const char *name;
        const char *indices;
        std::vector<std::vector<long>> segments;
    } cases[] = {
        {"closed polylines", "0, 1, 2, -1, 3, 4, -1", {s01, s12, s34}},
        {"the last polyline without its -1", "0, 1, 2, -1, 3, 4", {s01, s12, s34}},
        {"one-point and empty polylines", "0, -1, -1, 2, 3, -1", {s23}},
        {"segments at an index past the points or negative skipped",
         "0, 1, 7, 2, 3, -5, 4",
         {s01, s23}},
        {"nothing", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportedScene scene(std::string("Separator { ") + points +
                            "IndexedLineSet { coordIndex [ " + c.indices + " ] } }");
        EXPECT_EQ(c.segments, Segments(scene));
    }
    // The translation lifts both end points to z = 5, which is 50 in tenths.
    ImportedScene placed(std::string("Separator { Translation { translation 0 0 5 } ") + points +
                         "IndexedLineSet { coordIndex [ 0, 1 ] } }");
    EXPECT_EQ((std::vector<std::vector<long>>{{0, 0, 50, 10, 0, 50}}), Segments(placed));
}

// The colours of the reps of the class, in the order of the tree.
std::vector<Rgb> Colours(const ImportedScene &scene, const char *className) {
    // One colour for each rep. As a line set makes one rep per segment and a point set one per
    // point, these are segment or point colours.
    std::vector<Rgb> colours;
    for (const DrawnRep &drawn : DrawnReps(scene.root(), className))
        colours.push_back(ColourOf(drawn.rep->GetGraphicAttributeSet()));
    return colours;
}

TEST(LineSet, MaterialBindingsKeepPolylinesSegmentsAndIndicesApart) {
    // Two polylines of two and one segments; coordinate indices 0, 1, 2 and 3, 1.
    const char nodes[] =
        "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
        "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 3, 1, -1 ] materialIndex [ 2, 3, 1 ] }";
    // The diffuse colours are all black, so the expected colours can only come from the emissive
    // list.
    const char materials[] = "Material { diffuseColor [ 0 0 0, 0 0 0, 0 0 0, 0 0 0 ] "
                             "emissiveColor [ 1 0 0, 0 1 0, 0 0 1, 1 1 0 ] } ";
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    // The segments run 0-1, 1-2 and 3-1, so their end points have coordinate indices 1, 2 and 1.
    // For PER_VERTEX_INDEXED the position in coordIndex counts, and the -1 takes up a position
    // too: the last segment ends at position 5, beyond the three materialIndex values. Positions 1
    // and 2 hold 3 and 1, which are yellow and green.
    const struct {
        const char *binding;
        std::vector<Rgb> segments;
    } cases[] = {
        {"OVERALL", {red, red, red}},
        {"PER_PART", {red, green, blue}},             // segment k: material k
        {"PER_PART_INDEXED", {blue, yellow, green}},  // materialIndex value k
        {"PER_FACE", {red, red, green}},              // polyline p: material p
        {"PER_FACE_INDEXED", {blue, blue, yellow}},   // materialIndex value p
        {"PER_VERTEX", {green, blue, green}},         // the end point's coordinate index
        // materialIndex at the end point's position (1, 2, 5): past the list, material 0.
        {"PER_VERTEX_INDEXED", {yellow, green, red}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.binding);
        ImportedScene scene(std::string("Separator { ") + materials + "MaterialBinding { value " +
                            c.binding + " } " + nodes + " }");
        EXPECT_EQ(c.segments, Colours(scene, "Zyl3DLineRep"));
    }
}

TEST(PointSet, RangeOfPoints) {
    // There are five points. A numPoints of -1 means all that remain, while -3 gives none. A
    // negative start moves to 0 and the count then runs from there, so -4 with 2 gives points 0
    // and 1. In the last case start plus count would exceed an int, and the result must still be
    // the four points left.
    const struct {
        const char *fields;
        int first, count;
    } cases[] = {
        {"startIndex 2 numPoints 2", 2, 2},
        {"startIndex 2 numPoints -1", 2, 3},
        {"startIndex 2 numPoints 9", 2, 3},
        {"startIndex -4 numPoints 2", 0, 2},
        {"startIndex 9", 0, 0},
        {"numPoints -3", 0, 0},
        {"startIndex 1 numPoints 2147483647", 1, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        // Each point's x is its own index, so a coordinate tells which point was taken. The
        // translation by 1 in y shows that the points are placed.
        ImportedScene scene(
            std::string("Separator { Translation { translation 0 1 0 } Coordinate3 { point [ 0 0 "
                        "0, 1 0 0, 2 0 0, 3 0 0, 4 0 0 ] } PointSet { ") +
            c.fields + " } }");
        const std::vector<DrawnRep> reps = DrawnReps(scene.root(), "Zyl3DPointRep");
        // An ASSERT, because the loop below reads count entries of reps.
        ASSERT_EQ(static_cast<std::size_t>(c.count), reps.size());
        for (int i = 0; i < c.count; ++i) {
            const float *p = static_cast<const Zyl3DPointRep *>(reps[i].rep)->GetGP()->GetPoint();
            EXPECT_FLOAT_EQ(static_cast<float>(c.first + i), p[0]);
            EXPECT_FLOAT_EQ(1.0f, p[1]);
        }
    }
}

TEST(PointSet, PerVertexMaterialsAndEmissiveColours) {
    const char points[] = "Coordinate3 { point [ 0 0 0, 1 0 0, 2 0 0 ] } ";
    // The empty PointSet takes all three points, and point k takes material k.
    ImportedScene perVertex(std::string("Separator { ") + kThreeColours +
                            "MaterialBinding { value PER_VERTEX } " + points + "PointSet { } }");
    EXPECT_EQ((std::vector<Rgb>{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}),
              Colours(perVertex, "Zyl3DPointRep"));
    // Points and lines show a non-black emissive colour in place of the diffuse one.
    ImportedScene emissive(std::string("Separator { Material { diffuseColor 0.2 0.2 0.2 "
                                       "emissiveColor 0.6 0.6 0.6 } ") +
                           points + "PointSet { numPoints 1 } }");
    // The emissive 0.6 gives 0.6 * 255 = 153; the diffuse 0.2 would have given 51.
    EXPECT_EQ((std::vector<Rgb>{{153, 153, 153}}), Colours(emissive, "Zyl3DPointRep"));
}

}  // namespace
