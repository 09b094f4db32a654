// The reps and GPs as the export reads them and the import builds them:
// checked face data, on-demand pipe tessellation, loaded-on-demand bags,
// levels of detail, the single-primitive reps, packed point counts and the
// stroke font.
#include "Zyl2DGeometricTextGP.h"
#include "Zyl2DLineGP.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DCurveRep.h"
#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DCustomRep.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DEdgeGP.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylFont.h"
#include "ZylGraphicMaterial.h"
#include "ZylMonoWireRep.h"
#include "ZylSurfacicRep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A unit square as 4 vertices with per-vertex normals.
const float squareVertices[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
// Runs parallel to squareVertices: the float offset that finds a vertex finds its normal too.
const float squareNormals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};

// Receives the output of one read. The pointers are borrowed from the primitive and must not be
// deleted here; they are good at most until they are handed back or the primitive is freed.
struct FaceView {
    const float *vertices = nullptr;
    const float *normals = nullptr;
    const int *triangles = nullptr, *strips = nullptr, *stripLengths = nullptr, *fans = nullptr,
              *fanLengths = nullptr;
    // Counts start at -1, a value no read should give, so a count that was never written can't
    // pass for an empty one.
    int flags = -1, vertexFloats = -1, normalFloats = -1, triangleCount = -1, stripCount = -1,
        fanCount = -1;

    // Takes the common base class, so faces and on-demand pipes are read through the same call.
    // The trailing nulls are outputs the tests don't ask for.
    void Read(const Zyl3DBoundingGP &face) {
        face.GetReadOnly(&flags, &vertices, &vertexFloats, &normals, &normalFloats, &triangles,
                         &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount,
                         &fanLengths, nullptr, nullptr, nullptr);
    }
    // Passes addresses so that Clear can reset the view as well as take the data back. It has to
    // get the pointers that Read delivered, because a pipe finds the copy to free by them.
    void HandBack(const Zyl3DBoundingGP &face) {
        face.Clear(&flags, &vertices, &vertexFloats, &normals, &normalFloats, &triangles,
                   &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount,
                   &fanLengths);
    }
};

}  // namespace

TEST(FaceGP, DropsConnectivityThatPointsOutsideItsArrays) {
    // Triangles: one good, one past the vertices, one negative. Strips: a
    // good 4-strip and a 3-strip with a bad offset. Fans: one good.
    const int triangles[9] = {0, 3, 6, 0, 6, 12, -3, 0, 3};
    // Offsets count floats, not vertices: the four vertices start at 0, 3, 6 and 9, and 12 is
    // already outside. The strips lie end to end, so stripLengths assigns the first four offsets
    // to one strip and the last three to the other.
    const int strips[7] = {0, 3, 9, 6, 0, 3, 99};
    const int stripLengths[2] = {4, 3};
    const int fans[4] = {0, 3, 6, 9};
    const int fanLengths[1] = {4};
    Zyl3DFaceGP *face = new Zyl3DFaceGP(squareVertices, 12, squareNormals, 12, triangles, 3, strips,
                                        2, stripLengths, fans, 1, fanLengths);
    FaceView view;
    view.Read(*face);
    EXPECT_EQ(view.vertexFloats, 12);
    EXPECT_EQ(view.normalFloats, 12);
    // Faulty primitives are dropped one at a time, and the good ones remain.
    ASSERT_EQ(view.triangleCount, 1);
    EXPECT_EQ(std::vector<int>(view.triangles, view.triangles + 3), (std::vector<int>{0, 3, 6}));
    ASSERT_EQ(view.stripCount, 1);
    EXPECT_EQ(view.stripLengths[0], 4);
    EXPECT_EQ(std::vector<int>(view.strips, view.strips + 4), (std::vector<int>{0, 3, 9, 6}));
    EXPECT_EQ(view.fanCount, 1);
    // One loose triangle; a strip or a fan of n corners adds n - 2, so 2 each here.
    EXPECT_EQ(face->CountTriangles(), 1 + 2 + 2);
    // Half the diagonal of the unit square: sqrt(2) / 2 = sqrt(0.5).
    EXPECT_FLOAT_EQ(face->GetBoundingRadius(), std::sqrt(0.5f));
    face->Release();

    // Per-vertex normals shorter than the vertices: offsets past the normals go too.
    Zyl3DFaceGP *fewNormals = new Zyl3DFaceGP(squareVertices, 12, squareNormals, 6, triangles, 1,
                                              nullptr, 0, nullptr, nullptr, 0, nullptr);
    // Six normal floats cover offsets 0 and 3 only. The triangle 0, 3, 6 has valid vertices but no
    // third normal, so it is dropped.
    EXPECT_EQ(fewNormals->GetTriangleCount(), 0);
    fewNormals->Release();

    // Negative counts and null arrays give an empty face, not a crash.
    Zyl3DFaceGP *empty = new Zyl3DFaceGP(nullptr, -3, nullptr, -1, triangles, -1, strips, 5,
                                         nullptr, fans, -2, fanLengths);
    view.Read(*empty);
    EXPECT_EQ(view.vertices, nullptr);
    // The strip count of 5 also becomes 0, because no array of strip lengths came with it.
    EXPECT_EQ(view.vertexFloats + view.triangleCount + view.stripCount + view.fanCount, 0);
    empty->Release();
}

TEST(FaceGP, PlanarFaceHasOneNormalAndASharedBufferFaceReadsTheBuffer) {
    const int fans[4] = {0, 3, 6, 9};
    const int fanLengths[1] = {4};
    // No normal given: computed from the corners (counter-clockwise seen from +Z).
    Zyl3DPlanarFaceGP *planar =
        new Zyl3DPlanarFaceGP(squareVertices, 12, nullptr, nullptr, 0, nullptr, 0, nullptr, fans, 1,
                              fanLengths, nullptr, 3, 21, nullptr, nullptr);
    FaceView view;
    view.Read(*planar);
    EXPECT_EQ(view.flags, 21);
    // A count of 0 with a non-null pointer is how a planar face reports its single normal. A
    // reader that takes 0 to mean "no normal" would lose it.
    EXPECT_EQ(view.normalFloats, 0);
    ASSERT_NE(view.normals, nullptr);
    EXPECT_EQ(std::vector<float>(view.normals, view.normals + 3), (std::vector<float>{0, 0, 1}));
    view.HandBack(*planar);
    EXPECT_EQ(view.vertices, nullptr);
    EXPECT_EQ(view.fanCount, 0);
    planar->Release();

    // The buffer is given counts of vertices and normals, 4 each, whereas the view reports floats,
    // 12.
    ZylVertexBuffer *buffer = new ZylVertexBuffer(squareVertices, 4, squareNormals, 4);
    Zyl3DFaceGP *onBuffer =
        new Zyl3DFaceGP(buffer, nullptr, 0, nullptr, 0, nullptr, fans, 1, fanLengths);
    // The face adds a reference of its own and the creator keeps his, so both have to be released.
    EXPECT_EQ(buffer->GetRefCount(), 2u);
    view.Read(*onBuffer);
    // The pointers are the same, so the face hands out the buffer's arrays and not copies of them.
    EXPECT_EQ(view.vertices, buffer->GetVertices());
    EXPECT_EQ(view.normals, buffer->GetNormals());
    EXPECT_EQ(view.vertexFloats, 12);
    EXPECT_EQ(onBuffer->GetSharedVertexBuffer(), buffer);
    onBuffer->Release();
    EXPECT_EQ(buffer->GetRefCount(), 1u);
    buffer->Release();
}

TEST(CurvedPipeGP, EachReadGetsItsOwnCopyAndClearFreesIt) {
    const float axis[6] = {0, 0, 0, 0, 0, 10};
    Zyl3DCurvedPipeGP *pipe = Zyl3DCurvedPipeGP::CreateAlong(axis, 2, 1.0f, 8);
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->GetStripCount(), 1);
    EXPECT_EQ(pipe->GetFanCount(), 2);
    // The strip has 18 corners, two for each of 8 sides plus the first pair again to close the
    // ring, giving 16 triangles. Two fans of 8 corners add 6 each, 28 in all.
    EXPECT_EQ(pipe->CountTriangles(), (18 - 2) + 2 * (8 - 2));

    FaceView first, second;
    first.Read(*pipe);
    second.Read(*pipe);
    // Counts the reads that have not been handed back yet.
    EXPECT_EQ(pipe->GetOutstandingCount(), 2);
    ASSERT_NE(first.strips, nullptr);
    EXPECT_NE(first.strips, second.strips);
    // Every ring vertex lies on the tube: radius 1 around the Z axis.
    for (int i = 0; i < first.vertexFloats; i += 3)
        EXPECT_NEAR(std::hypot(first.vertices[i], first.vertices[i + 1]), 1.0, 1e-5);
    // Only the copy that first holds goes back; second stays valid, and the outstanding count
    // falls by one.
    first.HandBack(*pipe);
    EXPECT_EQ(first.strips, nullptr);
    EXPECT_EQ(pipe->GetOutstandingCount(), 1);
    second.HandBack(*pipe);
    EXPECT_EQ(pipe->GetOutstandingCount(), 0);
    first.Read(*pipe);  // never handed back: freed with the pipe
    pipe->Release();

    // A single point gives no direction to run the tube along, and neither do two equal points
    // below. Creation then returns null, so callers have to check.
    EXPECT_EQ(Zyl3DCurvedPipeGP::CreateAlong(axis, 1, 1.0f, 8), nullptr);
    const float samePoint[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(Zyl3DCurvedPipeGP::CreateAlong(samePoint, 2, 1.0f, 8), nullptr);
}

TEST(BagReps, LumChildrenAppearOnlyAfterPrepareForWalk) {
    ZylLumRep *lum = ZylLumRep::CreateRep();
    // Kept as a plain pointer for comparisons; the reference itself goes to lum with
    // AddPendingChild.
    ZylRep *first = Zyl3DLineRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(1, 0, 0));
    lum->AddChild(Zyl3DBagRep::CreateRep());
    lum->AddPendingChild(first);
    lum->AddPendingChild(Zyl3DPointRep::CreateRep(ZylMathPointf(1, 2, 3), 9));
    EXPECT_EQ(lum->GetChildCount(), 1);
    // Contains also sees pending children, although GetChildCount leaves them out.
    EXPECT_TRUE(lum->Contains(first));
    // Returns how many children it moved. The second call finds nothing pending, so walking the
    // bag again adds no duplicates.
    EXPECT_EQ(lum->PrepareForWalk(), 2);
    EXPECT_EQ(lum->PrepareForWalk(), 0);
    ASSERT_EQ(lum->GetChildCount(), 3);
    // Pending children come after those already present and keep the order in which they were
    // added.
    EXPECT_EQ(lum->GetChild(1), first);
    EXPECT_TRUE(lum->GetMetaObject()->IsAKindOf(Zyl3DBagRep::MetaObject()));
    // The refused call below uses up a reference, so this extra one keeps lum alive through it.
    lum->AddRef();
    EXPECT_EQ(lum->AddPendingChild(lum), 0);
    EXPECT_EQ(lum->GetRefCount(), 1u);
    lum->Release();
}

TEST(BagReps, LevelsOfDetailKeepTheirSagsAndBagsTheirMatrix) {
    Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
    EXPECT_EQ(lod->GetLevelCount(), 0);
    lod->AddLevel(Zyl3DBagRep::CreateRep(), 0.002f);
    // A child added without a sag still takes a slot with sag 0, so that sags and children share
    // the same index.
    lod->AddChild(Zyl3DBagRep::CreateRep());
    lod->AddLevel(Zyl3DBagRep::CreateRep(), 0.02f);
    EXPECT_EQ(lod->GetLevelCount(), 3);
    EXPECT_FLOAT_EQ(lod->GetLevelSag(0), 0.002f);
    EXPECT_FLOAT_EQ(lod->GetLevelSag(1), 0.0f);
    EXPECT_FLOAT_EQ(lod->GetLevelSag(2), 0.02f);
    // An index past the end gives 0 too, so a sag of 0 alone doesn't prove that the level exists.
    EXPECT_FLOAT_EQ(lod->GetLevelSag(3), 0.0f);

    // Having no matrix is reported as null, not as an identity matrix, so readers must check
    // first.
    EXPECT_EQ(lod->GetMatrix(), nullptr);
    // The argument is a temporary, so the rep has to keep a matrix of its own for the pointer read
    // below to be valid.
    lod->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(1, 2, 3)));
    ASSERT_NE(lod->GetMatrix(), nullptr);
    const Zyl4x4Matrix *kept = lod->GetMatrix();
    EXPECT_EQ(kept->GetCoefficient(3, 2), 3.0f);
    lod->RemoveMatrix();
    EXPECT_EQ(lod->GetMatrix(), nullptr);
    lod->Release();
}

TEST(GeometryReps, WhatTheImportCreatesIsWhatTheExportReads) {
    // Line rep: one two-point segment GP.
    Zyl3DLineRep *line = Zyl3DLineRep::CreateRep(ZylMathPointf(1, 2, 3), ZylMathPointf(4, 5, 6));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->GetGP(), nullptr);
    EXPECT_EQ(line->GetGP()->GetPointCount(), 2);
    EXPECT_EQ(line->GetGP()->GetLineType(), Zyl3DLineGP::Segments);
    // Index 5 is the z of the second point in the flat x, y, z list.
    EXPECT_EQ(line->GetGP()->GetPoints()[5], 6.0f);
    line->Release();
    // A coordinate that is not a number makes creation fail with null.
    EXPECT_EQ(Zyl3DLineRep::CreateRep(ZylMathPointf(NAN, 0, 0), ZylMathPointf()), nullptr);

    // Point rep: one inline marker point.
    Zyl3DPointRep *point = Zyl3DPointRep::CreateRep(ZylMathPointf(7, 8, 9), 9);
    ASSERT_NE(point, nullptr);
    // 0 means that the one point is held in the primitive itself and is read with GetPoint.
    EXPECT_EQ(point->GetGP()->GetSeveralPoints(), 0);
    EXPECT_EQ(point->GetGP()->GetPointCount(), 1);
    EXPECT_EQ(point->GetGP()->GetPoint()[2], 9.0f);
    EXPECT_EQ(point->GetGP()->GetSymbol(), 9);
    point->Release();

    // Cylinder rep: a right-handed frame (second . (axis x third) > 0) at the middle.
    const float topRadius = 2.5f;
    // The second radius is passed by pointer because it is optional. When it is given, the rep
    // reports two radii, with the top one last.
    Zyl3DCylinderRep *cylinder = Zyl3DCylinderRep::CreateRep(
        ZylMathPointf(0, 0, 0), ZylMathPointf(0, 10, 0), 3.0f, &topRadius);
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->GetRadiusCount(), 2);
    EXPECT_EQ(cylinder->GetRadius(cylinder->GetRadiusCount() - 1), 2.5f);
    ASSERT_EQ(cylinder->GetGPCount(), 1);
    // The list returns the general primitive type; the cast relies on a cylinder rep holding a
    // cylinder primitive.
    const Zyl3DCylinderGP *gp = static_cast<const Zyl3DCylinderGP *>(cylinder->GetGP(0));
    float axis[3], second[3], third[3], centre[3], height = 0;
    gp->Get(axis, second, third, height, centre);
    EXPECT_EQ(height, 10.0f);
    EXPECT_EQ(ZylMathVectorf(axis), ZylMathVectorf(0, 1, 0));
    EXPECT_EQ(ZylMathPointf(centre), ZylMathPointf(0, 5, 0));
    // For unit vectors at right angles this product is +1 in a right-handed frame and -1 in a
    // left-handed one.
    EXPECT_NEAR(ZylMathVectorf(second).Dot(ZylMathVectorf(axis).Cross(ZylMathVectorf(third))), 1.0,
                1e-6);
    EXPECT_NEAR(ZylMathVectorf(second).Dot(ZylMathVectorf(axis)), 0.0, 1e-6);
    cylinder->Release();
    EXPECT_EQ(Zyl3DCylinderRep::CreateRep(ZylMathPointf(), ZylMathPointf(0, 1, 0), -1.0f, nullptr),
              nullptr);

    // Surfacic rep as the cube conversion builds it: faces with their own sets,
    // a sag, a bounding sphere and a material it keeps.
    ZylSurfacicRep *surface = ZylSurfacicRep::CreateRep();
    surface->SetGeomSag(0);
    surface->SetBoundingElement(Zyl3DBoundingSphere(ZylMathPointf(1, 1, 1), 2.0f, 0.0f));
    ZylGraphicAttributeSet red;
    red.SetColorIndex(255);
    red.SetRGBA(255, 0, 0, 255);
    const int fans[4] = {0, 3, 6, 9};
    const int fanLengths[1] = {4};
    // The rep takes over the new face's reference, so the test doesn't release it.
    surface->AddFace(new Zyl3DPlanarFaceGP(squareVertices, 12, nullptr, nullptr, 0, nullptr, 0,
                                           nullptr, fans, 1, fanLengths, nullptr, 3, 21, nullptr,
                                           nullptr),
                     red);
    // A null face still takes index 1 with its attribute set, so faces and sets stay in step.
    surface->AddFace(nullptr, ZylGraphicAttributeSet());
    surface->AddEdge(new Zyl3DEdgeGP(surface->GetFace(0), nullptr, squareVertices, 12, fans, 4));
    // The first argument is the element kind. 8 is accepted, while 16 is refused with 0; the test
    // keeps no pointer to the refused polyline, so releasing it falls to AddElement.
    EXPECT_EQ(surface->AddElement(8, new Zyl3DPolylineGP(squareVertices, 4)), 1);
    EXPECT_EQ(surface->AddElement(16, new Zyl3DPolylineGP(squareVertices, 4)), 0);
    ZylGraphicMaterial *material = new ZylGraphicMaterial();
    material->SetTextureWrapping(0, 0);
    surface->SetGraphicMaterial(material);
    surface->SetGraphicAttributeSet(surface->GetFaceAttributeSet(0));
    EXPECT_EQ(surface->GetFaceCount(), 2);
    EXPECT_EQ(surface->GetFace(1), nullptr);
    EXPECT_EQ(surface->GetFaceAttributeSet(0), red);
    // An index out of range gives a default set instead of failing.
    EXPECT_EQ(surface->GetFaceAttributeSet(5), ZylGraphicAttributeSet());
    EXPECT_EQ(surface->GetEdge(0)->GetOffsetCount(), 4);
    EXPECT_EQ(surface->GetElementCount(8), 1);
    EXPECT_EQ(surface->GetElementCount(16), 0);
    EXPECT_EQ(surface->GetElement(2, 0), nullptr);
    EXPECT_EQ(surface->GetGraphicMaterial()->GetTextureWrapping(0), 0);
    // Only slot 0 was set, so slot 1 still has its initial 1.
    EXPECT_EQ(surface->GetGraphicMaterial()->GetTextureWrapping(1), 1);
    EXPECT_FLOAT_EQ(surface->GetBoundingElement()->GetRadius(), 2.0f);
    ZylGraphicAttributeSet copy;
    copy.SetFlags(0);
    // Fills the whole set passed in, so copy ends up equal to red.
    surface->GetGraphicAttributeSet(copy);
    EXPECT_EQ(copy, red);
    surface->Release();  // frees faces, edge, element and material (the sanitizer build checks)

    // Cones and spheres are data holders the platform draws itself.
    Zyl3DSimpleSphereRep *sphere = new Zyl3DSimpleSphereRep(ZylMathPointf(1, 2, 3), 4.0f, 32);
    EXPECT_FLOAT_EQ(sphere->GetBoundingElement()->GetRadius(), 4.0f);
    sphere->Release();
    Zyl3DSimpleConeRep *cone =
        new Zyl3DSimpleConeRep(ZylMathPointf(), ZylMathPointf(0, 2, 0), 1.0f, 16);
    // Seen from the middle of the axis, the base rim is sqrt(1*1 + 1*1) away. The check is a lower
    // bound, so a looser sphere passes too.
    EXPECT_GE(cone->GetBoundingElement()->GetRadius(), std::sqrt(2.0f));
    cone->Release();
}

TEST(WireGPs, PackedCountWordAndReleasedPoints) {
    const float points[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    Zyl3DLineGP *loop = new Zyl3DLineGP(points, 3, Zyl3DLineGP::ClosedLoop);
    // One word holds three values: the point count in the low bits, the line type from bit 27 and
    // the storage state in the top two bits, which are 0 while the points are owned.
    EXPECT_EQ(loop->GetPackedCount(), 3u | (2u << 27));
    EXPECT_EQ(loop->GetStorageState(), Zyl3DPointListGP::StateOwned);
    loop->ReleasePoints();
    EXPECT_EQ(loop->GetPoints(), nullptr);
    EXPECT_EQ(loop->GetPointCount(), 0);
    EXPECT_EQ(loop->GetStorageState(), 2u);
    EXPECT_EQ(loop->GetPackedCount() >> 30, 2u);  // bit 31 set, bit 30 clear
    // Releasing the points resets the count and changes the state, but the type bits must survive.
    EXPECT_EQ(loop->GetLineType(), Zyl3DLineGP::ClosedLoop);
    loop->Release();

    Zyl3DPolylineGP *none = new Zyl3DPolylineGP(points, -4);
    EXPECT_EQ(none->GetPointCount(), 0);
    EXPECT_EQ(none->GetPoints(), nullptr);
    none->Release();

    Zyl3DMarkerGP *markers = new Zyl3DMarkerGP(points, 3, 2);
    // With three points the marker reports 1, in contrast to the single inline point of a point
    // rep.
    EXPECT_EQ(markers->GetSeveralPoints(), 1);
    EXPECT_EQ(markers->GetPointCount(), 3);
    markers->Release();

    // Two floats per point here, so four floats make two points and index 3 is the second y.
    const float flat[4] = {1, 2, 3, 4};
    Zyl2DLineGP *line2d = new Zyl2DLineGP(flat, 2, Zyl2DLineGP::FilledArea);
    EXPECT_EQ(line2d->GetKind(), 2);
    EXPECT_EQ(line2d->GetPointCount(), 2);
    EXPECT_EQ(line2d->GetPoints()[3], 4.0f);
    line2d->Release();
}

TEST(Font, GlyphsBecomeConnectedStrokesLaidOutInTheBox) {
    ZylTextAttributes attributes;
    attributes.height = 10.0f;
    // The new font is handed over to the text, which frees it; the pointer that GetTextData
    // returns below is only borrowed.
    Zyl2DGeometricTextGP *text = new Zyl2DGeometricTextGP(ZylUnicodeString("L7 ?"), 100.0f, 50.0f,
                                                          attributes, new ZylFont());
    ZylUnicodeString gotText;
    ZylFont *font = nullptr;
    ZylTextAttributes gotAttributes;
    Zyl2DBox box;
    text->GetTextData(&gotText, &font, &gotAttributes, &box);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(gotText == "L7 ?");
    EXPECT_EQ(gotAttributes.height, 10.0f);
    EXPECT_EQ(box.xMin, 100.0f);
    EXPECT_EQ(box.yMin, 50.0f);
    // Four characters make three advances of 8 and one last cell of 6, so the box ends at 130.
    EXPECT_FLOAT_EQ(box.xMax, 100.0f + 3 * 8.0f + 6.0f);  // advance 0.8 h, cell 0.6 h
    EXPECT_EQ(box.yMax, 60.0f);

    ZylOutlineSet outlines;
    // Any outlines come from OutlineMode; with mode 1 the same call reports none.
    EXPECT_EQ(font->GetOutlines(1, 0.0f, gotText, gotAttributes, box, outlines), 0);
    const int count =
        font->GetOutlines(ZylFont::OutlineMode, 0.0f, gotText, gotAttributes, box, outlines);
    // "L": one stroke down and along the bottom (h, g, f, e joined: 5 points).
    // "7": the top and the right side in one stroke (5 points). Blank: nothing.
    // "?": no glyph, drawn as the closed cell outline (9 points).
    ASSERT_EQ(count, 3);
    EXPECT_EQ(outlines.pointCounts, (std::vector<int>{5, 5, 9}));
    int total = 0;
    for (int n : outlines.pointCounts) total += n;
    // All strokes share one flat list of x, y pairs: 5 + 5 + 9 = 19 points, hence 38 floats.
    // pointCounts is needed to split it.
    ASSERT_EQ(static_cast<int>(outlines.xy.size()), 2 * total);
    // "L" runs between its bottom-right and its top-left corner.
    EXPECT_EQ(outlines.xy[0], 106.0f);
    EXPECT_EQ(outlines.xy[1], 50.0f);
    // Indices 8 and 9 are the fifth and last point of the "L".
    EXPECT_EQ(outlines.xy[8], 100.0f);
    EXPECT_EQ(outlines.xy[9], 60.0f);
    // Every point of the "?" box lies in the fourth cell.
    for (int i = 2 * 10; i < 2 * total; i += 2) {
        // The loop starts at float 20, after the ten points of the first two strokes. The fourth
        // cell begins at 100 + 3 * 8 = 124 and is 6 wide.
        EXPECT_GE(outlines.xy[i], 124.0f);
        EXPECT_LE(outlines.xy[i], 130.0f);
    }
    // A slant moves the top of a glyph, not its baseline.
    font->GetOutlines(ZylFont::OutlineMode, 0.5f, gotText, gotAttributes, box, outlines);
    EXPECT_EQ(outlines.xy[0], 106.0f);
    // At height 10 a slant of 0.5 shifts x by 5, from 100 to 105. Index 8 held 100 before, so the
    // second call replaced the old outlines instead of appending to them.
    EXPECT_EQ(outlines.xy[8], 105.0f);
    text->Release();
}
