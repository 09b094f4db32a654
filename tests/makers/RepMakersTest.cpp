// Surfacic, custom, wire and single-primitive rep makers.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ExportText.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DCurveRep.h"
#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DCustomRep.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DEdgeGP.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineRep.h"
#include "ZylMonoWireRep.h"
#include "ZylSurfacicRep.h"

namespace {

const float kPoints[] = {0, 0, 0, 1, 0, 0, 2, 1, 0, 3, 1, 1, 4, 2, 1, 5, 0, 1};
// Neighbouring vertices have different normals, so a block written from the wrong place shows up
// in the text.
const float kNormals[] = {0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0};
const float kUp[] = {0, 0, 1};
// Entry k holds the float offsets of the vertices k, k+1 and k+2: entry 1 is 3, 6, 9 and comes out
// as 1,2,3. The first index of a face set thus tells which face wrote it.
const int kTriangleAt[][3] = {{0, 3, 6}, {3, 6, 9}, {6, 9, 12}, {9, 12, 15}};

std::string Hints(const char *shapeType) {
    return std::string("ShapeHints {\nvertexOrdering COUNTERCLOCKWISE\nshapeType ") + shapeType +
           "\nfaceType CONVEX\n}\n";
}
// The lines of the first rep an export names.
const std::string kDefFirst = "DEF " + DefName(1) + " \n", kUseFirst = "USE " + DefName(1) + " \n";
// Faces, polylines and edges are expected with this form of material; lines and points use
// Emissive instead.
std::string Diffuse(const char *rgb) {
    return std::string("Material {\ndiffuseColor ") + rgb + " \n}\n";
}
std::string Emissive(const char *rgb) {
    return std::string("Material {\nemissiveColor ") + rgb + " \n}\n";
}
// In the default colour map these are the entries 2, 3, 4 and 5, in this order; entry 1 is white.
const char kRed[] = "1 0 0", kGreen[] = "0 1 0", kBlue[] = "0 0 1", kYellow[] = "1 1 0";
// The colour expected in front of edges and wire elements, whatever colour the rep has.
const char kEdgeGrey[] = "0.1 0.1 0.1";
const char kOneNormal[] = "Normal {\n\tvector\t[\n\t\t0 0 1,\n\t\t]}\n";

// The -1 ends the triangle, and the comma after it is part of what the maker writes.
std::string Triple(int a, int b, int c) {
    return " " + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ",-1,\n";
}
// The face set of the face with the triangle k, k+1, k+2.
std::string FaceSet(int k, bool planar) {
    // A planar face has one normal, so all its corners index 0; any other face uses its vertex
    // indices for the normals too.
    return "IndexedFaceSet {\n\tcoordIndex [" + Triple(k, k + 1, k + 2) + "]\n\tnormalIndex [" +
           (planar ? Triple(0, 0, 0) : Triple(k, k + 1, k + 2)) + "]\n}";
}
std::string VertexBlock(int first, int count) {
    std::string text = "Coordinate3 {\n\tpoint\t[\n";
    for (int v = first; v < first + count; ++v) {
        // A stream prints the float 1 as "1", as the export does, where std::to_string would give
        // "1.000000".
        std::ostringstream line;
        line << "\t\t " << kPoints[3 * v] << " " << kPoints[3 * v + 1] << " " << kPoints[3 * v + 2]
             << ",\n";
        text += line.str();
    }
    return text + "\t\t]}\n";
}
// Unlike the vertex lines, the normal lines have no blank after the two tabs.
std::string NormalBlock() {
    std::string text = "Normal {\n\tvector\t[\n";
    for (int v = 0; v < 6; ++v) {
        std::ostringstream line;
        line << "\t\t" << kNormals[3 * v] << " " << kNormals[3 * v + 1] << " "
             << kNormals[3 * v + 2] << ",\n";
        text += line.str();
    }
    return text + "\t\t]}\n";
}
// Three vertices give the index list 0,1,2,-1. The tests use polylines of different lengths, so
// the length in the text tells which primitive was written.
std::string Polyline(int count) {
    std::string indices;
    for (int i = 0; i < count; ++i) indices += std::to_string(i) + ",";
    return VertexBlock(0, count) + "IndexedLineSet {\n\tcoordIndex\t[" + indices + "-1]\n}\n";
}

ZylGraphicAttributeSet Colour(unsigned int index, uint32_t extraFlags = 0) {
    ZylGraphicAttributeSet set;
    set.SetColorIndex(index);
    // The extra bits are added to the flags already in the set instead of replacing them.
    set.SetFlags(set.GetFlags() | extraFlags);
    return set;
}

// This constructor counts vertices and normals (6 each), while the face constructors that take
// plain arrays count floats (18 for the same data).
ZylVertexBuffer *Buffer() { return new ZylVertexBuffer(kPoints, 6, kNormals, 6); }

// Makes a face with the one triangle k that takes its vertices from the buffer. A planar face gets
// kUp as its own normal. The tests hand the face to AddFace and do not release it themselves.
Zyl3DFaceGP *SharedFace(ZylVertexBuffer *buffer, int k, bool planar) {
    if (planar)
        return new Zyl3DPlanarFaceGP(buffer, kUp, kTriangleAt[k], 1, nullptr, 0, nullptr, nullptr,
                                     0, nullptr);
    return new Zyl3DFaceGP(buffer, kTriangleAt[k], 1, nullptr, 0, nullptr, nullptr, 0, nullptr);
}

// Faces 0 and 2 planar, 1 and 3 not; red, green, blue and yellow.
ZylSurfacicRep *MixedSharedRep() {
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    ZylVertexBuffer *buffer = Buffer();
    const unsigned int colours[] = {2, 3, 4, 5};
    // k % 2 == 0 makes faces 0 and 2 planar, so the two kinds alternate and any regrouping by kind
    // changes the order in the text.
    for (int k = 0; k < 4; ++k) rep->AddFace(SharedFace(buffer, k, k % 2 == 0), Colour(colours[k]));
    // Giving the rep the same buffer its faces use is what has the vertices and normals written
    // once, before the first face.
    rep->SetVertexBuffer(buffer);
    return rep;
}

// On a shared vertex block the non-planar faces come first, so that none of
// them indexes a planar face's one-vector normal; the colours follow the faces.
TEST(SurfacicRepMaker, SharedBufferWritesNonPlanarFacesFirst) {
    ZylSurfacicRep *rep = MixedSharedRep();
    // The faces were added as 0, 1, 2, 3 and come out as 1, 3, 0, 2. In the order added, face 1
    // would follow the one-vector normal of face 0, and its normal indices 1,2,3 would point past
    // that vector.
    EXPECT_EQ(Hints("UNKNOWN_SHAPE_TYPE") + kDefFirst + "Separator {\nSeparator {\n" +
                  VertexBlock(0, 6) + NormalBlock() + Diffuse(kGreen) + FaceSet(1, false) +
                  Diffuse(kYellow) + FaceSet(3, false) + Diffuse(kRed) + kOneNormal +
                  FaceSet(0, true) + Diffuse(kBlue) + kOneNormal + FaceSet(2, true) + "}\n}\n",
              ExportBody({rep}));
    rep->Release();
}

// On a shared vertex block a missing face before a planar one must not hand
// its colour entry to that planar face.
TEST(SurfacicRepMaker, MissingSharedFaceDoesNotShiftThePlanarColours) {
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    ZylVertexBuffer *buffer = Buffer();
    // The missing faces sit before the planar ones and between them, with blue and yellow entries.
    // Neither colour may appear in the text: the planar faces must keep red (entry 2) and white
    // (entry 1), although they are written in a second pass after the green one.
    rep->AddFace(nullptr, Colour(4));
    rep->AddFace(SharedFace(buffer, 1, true), Colour(2));
    rep->AddFace(SharedFace(buffer, 2, false), Colour(3));
    rep->AddFace(nullptr, Colour(5));
    rep->AddFace(SharedFace(buffer, 3, true), Colour(1));
    rep->SetVertexBuffer(buffer);
    EXPECT_EQ(Hints("UNKNOWN_SHAPE_TYPE") + kDefFirst + "Separator {\nSeparator {\n" +
                  VertexBlock(0, 6) + NormalBlock() + Diffuse(kGreen) + FaceSet(2, false) +
                  Diffuse(kRed) + kOneNormal + FaceSet(1, true) + Diffuse("1 1 1") + kOneNormal +
                  FaceSet(3, true) + "}\n}\n",
              ExportBody({rep}));
    rep->Release();
}

// Faces with their own vertices keep their order; a no-show face takes the
// material in effect, and a missing face writes nothing and does not shift
// the colours of the faces after it.
TEST(SurfacicRepMaker, SeparateFacesKeepTheirOrder) {
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    // The 9 counts floats, so each face here has three vertices of its own, and the rep is given
    // no vertex buffer.
    rep->AddFace(new Zyl3DPlanarFaceGP(kPoints, 9, kUp, kTriangleAt[0], 1, nullptr, 0, nullptr,
                                       nullptr, 0, nullptr, nullptr, 0, 0, nullptr, nullptr),
                 Colour(2));
    rep->AddFace(nullptr, Colour(4));
    rep->AddFace(new Zyl3DFaceGP(kPoints, 9, kNormals, 9, kTriangleAt[0], 1, nullptr, 0, nullptr,
                                 nullptr, 0, nullptr),
                 Colour(3, ZylGraphicAttributeSet::NoShowMask));
    const std::string ownNormals =
        "Normal {\n\tvector\t[\n\t\t0 0 1,\n\t\t0 1 0,\n\t\t1 0 0,\n\t\t]}\n";
    // Red is written once and stays in effect for the second face, whose green is left out because
    // of the no-show flag. That face writes its own three normals, so it does not depend on the
    // planar face's single vector before it.
    EXPECT_EQ(Hints("UNKNOWN_SHAPE_TYPE") + kDefFirst + "Separator {\nSeparator {\n" +
                  Diffuse(kRed) + VertexBlock(0, 3) + kOneNormal + FaceSet(0, true) +
                  VertexBlock(0, 3) + ownNormals + FaceSet(0, false) + "}\n}\n",
              ExportBody({rep}));
    rep->Release();
}

// Both bits of 0x30 have to be set for SOLID; one alone, or no face at all, gives the unknown
// type.
TEST(SurfacicRepMaker, ShapeTypeComesFromTheFirstFace) {
    struct Case {
        const char *name;
        uint32_t firstFaceBits;
        bool hasFace;
        const char *shapeType;
    } cases[] = {
        {"both bits", 0x30, true, "SOLID"},
        {"bit 4 only", 0x10, true, "UNKNOWN_SHAPE_TYPE"},
        {"bit 5 only", 0x20, true, "UNKNOWN_SHAPE_TYPE"},
        {"no face", 0x30, false, "UNKNOWN_SHAPE_TYPE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
        if (c.hasFace) {
            ZylGraphicAttributeSet set;
            // Starting from shape type 0 leaves the two tested bits to the table alone.
            set.SetShapeType(0);
            set.SetFlags(set.GetFlags() | c.firstFaceBits);
            // The face itself is missing and only its attributes are there, so the shape type has
            // to be read from the attribute entry, not from the face.
            rep->AddFace(nullptr, set);
        }
        const std::string hints = Hints(c.shapeType);
        // Without a face to write, both separators still appear, and the rep still gets its name.
        EXPECT_EQ(hints + kDefFirst + "Separator {\nSeparator {\n}\n}\n", ExportBody({rep}));
        rep->Release();
    }
}

// The second placement writes only the hints, the inherited material and
// the USE line; while the rep imposes its colour its faces write none.
TEST(SurfacicRepMaker, SharedRepIsDefinedOnceAndUsedAfter) {
    ZylSurfacicRep *rep = MixedSharedRep();
    rep->SetRepFlags(0x004);
    rep->SetGraphicAttributeSet(Colour(1));
    Zyl3DBagRep *first = Zyl3DBagRep::CreateRep();
    Zyl3DBagRep *second = Zyl3DBagRep::CreateRep();
    // Each bag takes over one reference. The one from creation serves the first bag and this one
    // the second, so the rep needs no Release of its own at the end.
    rep->AddRef();
    first->AddChild(rep);
    second->AddChild(rep);
    const std::string white = Diffuse("1 1 1");
    // The hints and the white material stand before the DEF, outside the named part, so each
    // placement repeats them. Inside the definition the four faces have no material, although each
    // was added with a colour.
    EXPECT_EQ("Separator {\n" + Hints("UNKNOWN_SHAPE_TYPE") + white + kDefFirst +
                  "Separator {\nSeparator {\n" + VertexBlock(0, 6) + NormalBlock() +
                  FaceSet(1, false) + FaceSet(3, false) + kOneNormal + FaceSet(0, true) +
                  kOneNormal + FaceSet(2, true) + "}\n}\n}\n" + "Separator {\n" +
                  Hints("UNKNOWN_SHAPE_TYPE") + white + kUseFirst + "}\n",
              ExportBody({first, second}));
    first->Release();
    second->Release();
}

// Under a mirroring bag the rep gets a definition of its own; two mirrors
// cancel, and after each bag the orientation before it is back.
TEST(SurfacicRepMaker, MirroredPlacementGetsItsOwnDefinition) {
    // Turning the first axis round makes the determinant negative, which flips the orientation of
    // everything below the bag.
    const Zyl4x4Matrix mirrorX(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0),
                               ZylMathVectorf(0, 0, 1), ZylMathVectorf(0, 0, 0));
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    Zyl3DBagRep *mirror = Zyl3DBagRep::CreateRep();
    mirror->SetMatrix(mirrorX);
    Zyl3DBagRep *plain = Zyl3DBagRep::CreateRep();
    Zyl3DBagRep *doubleMirror = Zyl3DBagRep::CreateRep();
    doubleMirror->SetMatrix(mirrorX);
    // Inside the mirror, a bag without a matrix changes nothing when it ends.
    Zyl3DBagRep *noMatrix = Zyl3DBagRep::CreateRep();
    // The rep goes under three parents, so two references are added to the one from creation.
    rep->AddRef();
    rep->AddRef();
    noMatrix->AddChild(rep);
    mirror->AddChild(noMatrix);
    mirror->AddChild(rep);
    plain->AddChild(rep);
    // The mirror bag is both a child of doubleMirror and exported by itself; this keeps one
    // reference for the test to release at the end.
    mirror->AddRef();
    doubleMirror->AddChild(mirror);
    // The walk meets the rep twice in the mirror, once in the plain bag and twice under both
    // mirrors, where the orientation is normal again. That gives the five expected lines: a DEF
    // and a USE with the suffix "i", then a DEF and two USEs without it.
    std::istringstream body(ExportBody({mirror, plain, doubleMirror, mirror}));
    // The rep's own lines (the shared mirror bag has DEF and USE lines too).
    std::vector<std::string> instancing;
    // The mirror bag is named first, the rep inside it second.
    const std::string plainName = DefName(2) + " ", mirroredName = DefName(2) + "i ";
    // Only lines that begin with DEF or USE and then hold exactly one of the rep's two names are
    // kept. Both words are four characters with their blank, and the blank after the name belongs
    // to the comparison.
    for (std::string line; std::getline(body, line);)
        if ((line.rfind("DEF ", 0) == 0 || line.rfind("USE ", 0) == 0) &&
            (line.substr(4) == plainName || line.substr(4) == mirroredName))
            instancing.push_back(line);
    // The mirror bag's last sighting is a USE of its first definition, which
    // holds the rep's lines already.
    EXPECT_EQ(
        (std::vector<std::string>{"DEF " + mirroredName, "USE " + mirroredName, "DEF " + plainName,
                                  "USE " + plainName, "USE " + plainName}),
        instancing);
    const std::string lastUse = "USE " + DefName(1) + " \n";
    // The end of the whole text is checked, as str() gives all of it however much the loop has
    // read. The name has no suffix, because the mirror bag itself is placed under no mirror here.
    EXPECT_EQ(lastUse, body.str().substr(body.str().size() - lastUse.size()));
    mirror->Release();
    plain->Release();
    doubleMirror->Release();
}

// Under the edge flag: the edge colour, then the edges and the elements of
// kinds 0, 1, 2 and 8 in this order; smooth edges and other kinds are not written.
TEST(SurfacicRepMaker, EdgesAndElementsOnlyUnderTheEdgeFlag) {
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    // Two float offsets pick the vertices 0 and 1, so an edge is written as a polyline of two
    // points.
    const int two[] = {0, 3};
    rep->AddEdge(new Zyl3DInternalSmoothEdgeGP(nullptr, nullptr, kPoints, 18, two, 2));
    rep->AddEdge(new Zyl3DEdgeGP(nullptr, nullptr, kPoints, 18, two, 2));
    // The kinds are added out of order and each polyline has its own length, so the text shows
    // whether the maker sorts by kind or follows the order of adding.
    rep->AddElement(8, new Zyl3DPolylineGP(kPoints, 4));
    rep->AddElement(3, new Zyl3DPolylineGP(kPoints, 6));
    rep->AddElement(2, new Zyl3DMarkerGP(ZylMathPointf(0, 0, 0), 0));
    rep->AddElement(0, new Zyl3DPolylineGP(kPoints, 3));
    rep->AddElement(1, new Zyl3DPolylineGP(kPoints, 5));
    // The outer separator is left open: without the edge flag a single brace closes it, with the
    // flag the edge part comes first. The inner, empty separator is the place of the faces.
    const std::string frame =
        Hints("UNKNOWN_SHAPE_TYPE") + kDefFirst + "Separator {\nSeparator {\n}\n";
    EXPECT_EQ(frame + "}\n", ExportBody({rep}, 0));
    const std::string marker = VertexBlock(0, 1) + "PointSet {\n\tstartIndex 0\n\tnumPoints 1\n}\n";
    // The polyline of 2 is the edge, then come kinds 0 (3 points), 1 (5), 2 (the marker) and 8
    // (4). The smooth edge would show as a second polyline of 2, and kind 3 as one of 6.
    EXPECT_EQ(frame + Diffuse(kEdgeGrey) + "Separator {\n" + Polyline(2) + Polyline(3) +
                  Polyline(5) + marker + Polyline(4) + "}\n}\n",
              ExportBody({rep}, 1));
    rep->Release();
}

// GPs first to last: a marker, a polyline and a line; written last to first,
// lines and points with an emissive colour.
TEST(CustomRepMaker, WritesItsPrimitivesLastToFirstEachWithItsMaterial) {
    Zyl3DCustomRep *rep = Zyl3DCustomRep::CreateRep();
    rep->AddGP(new Zyl3DMarkerGP(kPoints, 1, 0), Colour(2));
    rep->AddGP(new Zyl3DPolylineGP(kPoints, 2), Colour(3));
    rep->AddGP(new Zyl3DLineGP(kPoints, 2, Zyl3DLineGP::Polyline), Colour(4));
    // A line ends its index list with a comma after the -1, which a polyline does not, so Polyline
    // cannot be used for it.
    const std::string line = VertexBlock(0, 2) + "IndexedLineSet {\n\tcoordIndex\t[0,1,-1,]\n}\n";
    const std::string marker = VertexBlock(0, 1) + "PointSet {\n\tstartIndex 0\n\tnumPoints 1\n}\n";
    // Each material stands in front of its primitive's separator, not inside it. The rep is
    // exported twice in one call, so the second time only the USE line is written.
    EXPECT_EQ(kDefFirst + "Separator {\n" + Emissive(kBlue) + "Separator {\n" + line + "}\n" +
                  Diffuse(kGreen) + "Separator {\n" + Polyline(2) + "}\n" + Emissive(kRed) +
                  "Separator {\n" + marker + "}\n}\n" + kUseFirst,
              ExportBody({rep, rep}));
    rep->Release();
}

TEST(CustomRepMaker, InheritedColourReplacesThePerPrimitiveMaterials) {
    Zyl3DCustomRep *rep = Zyl3DCustomRep::CreateRep();
    rep->SetRepFlags(0x400);
    rep->SetGraphicAttributeSet(Colour(5));
    rep->AddGP(new Zyl3DPolylineGP(kPoints, 2), Colour(3));
    // Yellow stands outside the definition and is repeated before the USE line. The polyline's own
    // green must not appear, or it would override the inherited colour.
    EXPECT_EQ(Diffuse(kYellow) + kDefFirst + "Separator {\nSeparator {\n" + Polyline(2) + "}\n}\n" +
                  Diffuse(kYellow) + kUseFirst,
              ExportBody({rep, rep}));
    rep->Release();
}

TEST(MonoWireRepMaker, WritesKinds0And8UnderTheEdgeFlag) {
    ZylMonoWireRep *rep = ZylMonoWireRep::CreateRep();
    rep->AddElement(8, new Zyl3DPolylineGP(kPoints, 4));
    rep->AddElement(1, new Zyl3DPolylineGP(kPoints, 5));
    rep->AddElement(0, new Zyl3DPolylineGP(kPoints, 3));
    // Without the edge flag the rep is still defined, but its separator is empty and has no edge
    // colour. Names start again with each export, so the next one defines the rep anew under the
    // same name.
    EXPECT_EQ(kDefFirst + "Separator {\n}\n", ExportBody({rep}, 0));
    // Kind 0 (3 points) comes before kind 8 (4 points), although it was added last. Kind 1, with 5
    // points, is written by a surfacic rep but not here.
    EXPECT_EQ(kDefFirst + "Separator {\n" + Diffuse(kEdgeGrey) + "Separator {\n" + Polyline(3) +
                  Polyline(4) + "}\n}\n" + kUseFirst,
              ExportBody({rep, rep}, 1));
    rep->Release();
}

// The low 24 bits as a whole must equal 4: 0xFF000004 passes because its extra bits lie above
// them, and 0x404 fails because of one more bit below. This is stricter than for the custom rep
// above, which inherits with 0x400.
TEST(MonoWireRepMaker, InheritsOnlyWhenTheLowFlagsAreExactly4) {
    struct Case {
        uint32_t flags;
        bool inherits;
    } cases[] = {{0x004, true},
                 {0xFF000004, true},
                 {0x404, false},
                 {0x400, false},
                 {0x005, false},
                 // Bits 12 to 23 belong to the tested flags too.
                 {0x00FFF004, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        ZylMonoWireRep *rep = ZylMonoWireRep::CreateRep();
        rep->SetRepFlags(c.flags);
        rep->SetGraphicAttributeSet(Colour(2));
        EXPECT_EQ((c.inherits ? Diffuse(kRed) : std::string()) + kDefFirst + "Separator {\n}\n",
                  ExportBody({rep}));
        rep->Release();
    }
}

// `expected` is the text for the rep exported twice in a row. The test's loop releases `rep` after
// its check.
struct SingleCase {
    const char *name;
    ZylRep *rep;
    std::string expected;
};

TEST(SinglePrimitiveRepMakers, WriteTheirMainPrimitiveInsideTheirSeparator) {
    Zyl3DCurveRep *curve = Zyl3DCurveRep::CreateRep();
    curve->AddGP(new Zyl3DPolylineGP(kPoints, 3));
    // The second polyline, with 5 points, must not appear, since only the first GP of a curve is
    // written.
    curve->AddGP(new Zyl3DPolylineGP(kPoints, 5));
    curve->SetGraphicAttributeSet(Colour(2));
    Zyl3DCurveRep *emptyCurve = Zyl3DCurveRep::CreateRep();
    Zyl3DCurveRep *nullGPCurve = Zyl3DCurveRep::CreateRep();
    // A null entry still counts as a GP: the curve gets its definition and a grey material, but no
    // separator for a primitive. A curve with no entry at all writes just its hints.
    nullGPCurve->AddGP(nullptr);
    Zyl3DCurveRep *hiddenCurve = Zyl3DCurveRep::CreateRep();
    hiddenCurve->AddGP(new Zyl3DPolylineGP(kPoints, 3));
    // A hidden curve writes nothing, not even the shape hints that an empty one writes.
    hiddenCurve->SetGraphicAttributeSet(Colour(2, ZylGraphicAttributeSet::NoShowMask));

    const int strip[] = {0, 3, 6};
    const int three[] = {3};
    Zyl3DCurvedPipeRep *pipe = Zyl3DCurvedPipeRep::CreateRep();
    // The triangle is given as a strip of three vertices, and comes out as the same face set a
    // single triangle would give. The pipe's own vertices and normals stand before it.
    pipe->AddGP(new Zyl3DCurvedPipeGP(kPoints, 9, kNormals, 9, nullptr, 0, strip, 1, three, nullptr,
                                      0, nullptr));
    pipe->SetGraphicAttributeSet(Colour(3));
    Zyl3DCurvedPipeRep *emptyPipe = Zyl3DCurvedPipeRep::CreateRep();

    Zyl3DCylinderRep *cylinder = new Zyl3DCylinderRep;
    // The directions are the coordinate axes, so the first three rows of the matrix are those of
    // the identity and the point 1 2 3 shows up alone in the last row. The 8 is written as the
    // height.
    cylinder->AddGP(new Zyl3DCylinderGP(ZylMathVectorf(0, 1, 0), ZylMathVectorf(1, 0, 0),
                                        ZylMathVectorf(0, 0, 1), 8, ZylMathPointf(1, 2, 3)));
    cylinder->AddRadius(2);
    // Of the two radii, 2 and 3, the text holds only the 3.
    cylinder->AddRadius(3);
    cylinder->SetGraphicAttributeSet(Colour(4));
    Zyl3DCylinderRep *emptyCylinder = new Zyl3DCylinderRep;
    // A radius alone is not enough: without a GP the cylinder writes nothing and takes no name.
    emptyCylinder->AddRadius(2);

    Zyl3DLineRep *line = Zyl3DLineRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(1, 0, 0));
    line->SetGraphicAttributeSet(Colour(5));
    Zyl3DPointRep *point = Zyl3DPointRep::CreateRep(ZylMathPointf(0, 0, 0), 0);
    point->SetGraphicAttributeSet(Colour(2));

    const std::string marker = VertexBlock(0, 1) + "PointSet {\n\tstartIndex 0\n\tnumPoints 1\n}\n";
    const SingleCase cases[] = {
        {"curve", curve,
         Hints("UNKNOWN_SHAPE_TYPE") + kDefFirst + "Separator {\n" + Diffuse(kRed) +
             "Separator {\n" + Polyline(3) + "}\n}\n" + Hints("UNKNOWN_SHAPE_TYPE") + kUseFirst},
        {"curve without GPs", emptyCurve,
         Hints("UNKNOWN_SHAPE_TYPE") + Hints("UNKNOWN_SHAPE_TYPE")},
        {"curve whose first GP is missing", nullGPCurve,
         Hints("UNKNOWN_SHAPE_TYPE") + kDefFirst + "Separator {\n" + Diffuse("0.7 0.7 0.7") +
             "}\n" + Hints("UNKNOWN_SHAPE_TYPE") + kUseFirst},
        {"hidden curve", hiddenCurve, ""},
        {"pipe", pipe,
         Hints("SOLID") + kDefFirst + "Separator {\n" + Diffuse(kGreen) + "Separator {\n" +
             VertexBlock(0, 3) +
             "Normal {\n\tvector\t[\n\t\t0 0 1,\n\t\t0 1 0,\n\t\t1 0 0,\n\t\t]}\n" +
             FaceSet(0, false) + "}\n}\n" + Hints("SOLID") + kUseFirst},
        {"pipe without GPs", emptyPipe, Hints("SOLID") + Hints("SOLID")},
        {"cylinder", cylinder,
         kDefFirst + "Separator {\n" + Diffuse(kBlue) + "Separator {\n" +
             "\tMatrixTransform  {\n\tmatrix \t\t\t\t1 0 0 0\n\t\t\t0 1 0 0\n\t\t\t0 0 1 0\n"
             "\t\t\t1 2 3 1\n\t}\n\tCylinder {\n\t\tradius 3\n\t\theight 8\n\t}\n}\n}\n" +
             kUseFirst},
        {"cylinder without GPs", emptyCylinder, ""},
        {"line", line,
         kDefFirst + "Separator {\n" + Emissive(kYellow) + "Separator {\n" + VertexBlock(0, 2) +
             "IndexedLineSet {\n\tcoordIndex\t[0,1,-1,]\n}\n}\n}\n" + kUseFirst},
        {"point", point,
         kDefFirst + "Separator {\n" + Emissive(kRed) + "Separator {\n" + marker + "}\n}\n" +
             kUseFirst},
    };
    for (const SingleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Passing the rep twice checks the DEF and the USE in one text. Where no definition is
        // made, the second half has to repeat the first: the hints again, or nothing.
        EXPECT_EQ(c.expected, ExportBody({c.rep, c.rep}));
        c.rep->Release();
    }
}

}  // namespace
