// Edge, line, polyline, marker, cylinder and flat (2D) primitive makers.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ExportText.h"
#include "Zyl2DGeometricTextGP.h"
#include "Zyl2DLineGP.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DEdgeGP.h"
#include "Zyl3DLineGP.h"
#include "Zyl3DMarkerGP.h"
#include "ZylFont.h"
#include "ZylVrmlOptions.h"

namespace {

// Five points stored as fifteen floats, x y z each. A case that passes a count of 3 uses only the
// first nine floats.
const float kPoints[] = {0, 0, 0, 1, 0, 0, 2, 1, 0, 3, 1, 1, 4, 2, 1};

// Every point line ends with a comma, the last one included, so a list of one point still gives "1
// 2 3,". The tabs and line feeds are part of the comparison, because the tests compare whole
// strings.
std::string Coordinates(const std::vector<const char *> &points) {
    std::string text = "Coordinate3 {\n\tpoint\t[\n";
    for (const char *point : points) text += std::string("\t\t ") + point + ",\n";
    return text + "\t\t]}\n";
}

// The indices are copied in as given, so each caller spells out its own ending: edges, polylines
// and flat lines end with "-1", while Zyl3DLineGP ends with "-1,".
std::string LineSet(const std::vector<const char *> &points, const std::string &indices) {
    return Coordinates(points) + "IndexedLineSet {\n\tcoordIndex\t[" + indices + "]\n}\n";
}

// One row of the table. The test holds one reference to gp and gives it up after the comparison;
// an empty expected text means that the primitive writes nothing at all.
struct GpCase {
    const char *name;
    ZylBaseUnknown *gp;
    std::string expected;
};

TEST(WireMakers, EachPrimitiveWritesItsOwnBlock) {
    Zyl3DLineGP *released = new Zyl3DLineGP(kPoints, 3, Zyl3DLineGP::Polyline);
    released->ReleasePoints();
    // Offsets count floats, not points: 6 picks kPoints[6] to kPoints[8], which is 2 1 0, then 0
    // picks 0 0 0 and 12 picks 4 2 1. The points are therefore written in the order of the
    // offsets.
    const int edgeOffsets[] = {6, 0, 12};
    const float marked[] = {1, 2, 3};
    // With Segments, five points give the pairs 0,1 and 2,3; the fifth point is still written as a
    // coordinate but no index refers to it. A closed loop repeats index 0 instead of writing the
    // first point twice.
    const GpCase cases[] = {
        {"edge through listed offsets",
         new Zyl3DEdgeGP(nullptr, nullptr, kPoints, 15, edgeOffsets, 3),
         LineSet({"2 1 0", "0 0 0", "4 2 1"}, "0,1,2,-1")},
        {"smooth edge",
         new Zyl3DInternalSmoothEdgeGP(nullptr, nullptr, kPoints, 15, edgeOffsets, 3), ""},
        {"line, open polyline", new Zyl3DLineGP(kPoints, 3, Zyl3DLineGP::Polyline),
         LineSet({"0 0 0", "1 0 0", "2 1 0"}, "0,1,2,-1,")},
        {"line, segments of an odd count", new Zyl3DLineGP(kPoints, 5, Zyl3DLineGP::Segments),
         LineSet({"0 0 0", "1 0 0", "2 1 0", "3 1 1", "4 2 1"}, "0,1,-1,2,3,-1,")},
        {"line, closed loop", new Zyl3DLineGP(kPoints, 3, Zyl3DLineGP::ClosedLoop),
         LineSet({"0 0 0", "1 0 0", "2 1 0"}, "0,1,2,0,-1,")},
        {"line, points released", released, ""},
        {"polyline", new Zyl3DPolylineGP(kPoints, 2), LineSet({"0 0 0", "1 0 0"}, "0,1,-1")},
        {"polyline without points", new Zyl3DPolylineGP(nullptr, 0), ""},
        {"marker, one inline point", new Zyl3DMarkerGP(ZylMathPointf(1, 2, 3), 0),
         Coordinates({"1 2 3"}) + "PointSet {\n\tstartIndex 0\n\tnumPoints 1\n}\n"},
        {"marker, a list of points", new Zyl3DMarkerGP(kPoints, 2, 0),
         Coordinates({"0 0 0", "1 0 0"}) + "PointSet {\n\tstartIndex 0\n\tnumPoints 2\n}\n"},
        {"marker, a list of one", new Zyl3DMarkerGP(marked, 1, 0),
         Coordinates({"1 2 3"}) + "PointSet {\n\tstartIndex 0\n\tnumPoints 1\n}\n"},
        {"flat line", new Zyl2DLineGP(std::vector<float>{1, 2, 3, 4}.data(), 2),
         LineSet({"1 2 0", "3 4 0"}, "0,1,-1")},
        {"flat closed outline is written open",
         new Zyl2DLineGP(std::vector<float>{1, 2, 3, 4, 5, 6}.data(), 3, Zyl2DLineGP::ClosedOutline,
                         1),
         LineSet({"1 2 0", "3 4 0", "5 6 0"}, "0,1,2,-1")},
        {"flat filled area",
         new Zyl2DLineGP(std::vector<float>{1, 2, 3, 4, 5, 6}.data(), 3, Zyl2DLineGP::FilledArea),
         ""},
        {"flat line without points", new Zyl2DLineGP(nullptr, 0), ""},
    };
    for (const GpCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Edges are drawn only under an edge flag, which their makers do not look at.
        EXPECT_EQ(c.expected, MakeText(c.gp, nullptr, 1));
        // A failed EXPECT does not leave the loop, so the release is reached for each row and the
        // remaining rows still run.
        c.gp->Release();
    }
}

// The radius comes from the enclosing cylinder rep through the writer; this
// frame is left-handed, so the first and third rows are exchanged.
TEST(CylinderMaker, WritesItsFrameWithTheRadiusHandedOver) {
    // The axis is passed with length 2 but comes out as the unit row 0 0 1, and the height stays
    // 10. Before the exchange the rows would be 1 0 0, 0 0 1 and 0 1 0, whose determinant is -1;
    // exchanging the first and third makes it +1.
    Zyl3DCylinderGP *cylinder =
        new Zyl3DCylinderGP(ZylMathVectorf(0, 0, 2), ZylMathVectorf(1, 0, 0),
                            ZylMathVectorf(0, 1, 0), 10, ZylMathPointf(5, 5, 5));
    EXPECT_EQ("\tMatrixTransform  {\n\tmatrix \t"
              "\t\t\t0 1 0 0\n\t\t\t0 0 1 0\n\t\t\t1 0 0 0\n\t\t\t5 5 5 1\n"
              "\t}\n\tCylinder {\n\t\tradius 3\n\t\theight 10\n\t}\n",
              MakeText(cylinder, [](ZylVrmlOptions &w) { w.SaveCylinderRay(3); }));
    cylinder->Release();
}

std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The text's stroke outlines, as the font makes them, are written one
// polyline each at z = 0.
TEST(GeometricTextMaker, WritesTheFontOutlinesAsFlatPolylines) {
    ZylTextAttributes attributes;
    attributes.height = 10;
    Zyl2DGeometricTextGP *text =
        new Zyl2DGeometricTextGP(ZylUnicodeString("A1"), 5, 7, attributes, new ZylFont);

    // The text, font, attributes and box are read back from the primitive, so that the outlines
    // requested below rest on the same inputs it holds.
    ZylUnicodeString content;
    ZylFont *font = nullptr;
    ZylTextAttributes used;
    Zyl2DBox box;
    text->GetTextData(&content, &font, &used, &box);
    ZylOutlineSet outlines;
    ASSERT_GT(font->GetOutlines(ZylFont::OutlineMode, 0, content, used, box, outlines), 1);
    std::string expected;
    // Runs on across all outlines because xy is one flat array, while i starts again at 0 for each
    // Coordinate3 block. With counts 3 and 2, the second outline reads pairs 3 and 4, that is
    // xy[6] to xy[9], and its indices are "0,1,-1".
    std::size_t pair = 0;
    for (int count : outlines.pointCounts) {
        std::string points, indices;
        for (int i = 0; i < count; ++i, ++pair) {
            points += "\t\t " + Format(outlines.xy[2 * pair]) + " " +
                      Format(outlines.xy[2 * pair + 1]) + " 0,\n";
            indices += std::to_string(i) + ",";
        }
        expected += "Coordinate3 {\n\tpoint\t[\n" + points +
                    "\t\t]}\nIndexedLineSet {\n\tcoordIndex\t[" + indices + "-1]\n}\n";
    }
    EXPECT_EQ(expected, MakeText(text));
    text->Release();

    // Without a font there are no outlines to ask for, and the expected result is empty text.
    Zyl2DGeometricTextGP *fontless =
        new Zyl2DGeometricTextGP(ZylUnicodeString("A"), 0, 0, attributes, nullptr);
    EXPECT_EQ("", MakeText(fontless));
    fontless->Release();
}

}  // namespace
