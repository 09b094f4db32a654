// The platform's parametric cone and sphere reps made by an import are
// written by the export as their own primitives, and read back as the same
// reps at the same places.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ImportTestSupport.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

namespace {

// The tolerance leaves room for digits lost when the numbers are written as text and read again.
void ExpectNear(const ZylMathPointf &expected, const ZylMathPointf &actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// Placed world end points of the drawn cones and centres of the spheres.
struct Solids {
    // Two entries for each cone, bottom then top, and one for each sphere. The radii and colours
    // have one entry per solid, so an index into points does not match an index into the others.
    std::vector<ZylMathPointf> points;
    std::vector<float> radii;
    std::vector<unsigned int> colours;
};

// All cones come before all spheres, whatever their order in the tree, so two results can be
// compared entry by entry. World coordinates make it irrelevant whether a placement is held in the
// rep or in the bags above it.
Solids DrawnSolids(const ZylRep *root) {
    Solids solids;
    for (const DrawnRep &drawn : DrawnReps(root, "Zyl3DSimpleConeRep")) {
        const auto *cone = static_cast<const Zyl3DSimpleConeRep *>(drawn.rep);
        // Copies, because multiply changes the point it is given.
        ZylMathPointf bottom = cone->GetBottom(), top = cone->GetTop();
        drawn.world.multiply(bottom);
        drawn.world.multiply(top);
        solids.points.insert(solids.points.end(), {bottom, top});
        // The rep's radius is in its own coordinates and needs the scale of the matrix above it.
        solids.radii.push_back(cone->GetRadius() * static_cast<float>(drawn.world.GetScale()));
        solids.colours.push_back(cone->GetGraphicAttributeSet().GetColorWord());
    }
    for (const DrawnRep &drawn : DrawnReps(root, "Zyl3DSimpleSphereRep")) {
        const auto *sphere = static_cast<const Zyl3DSimpleSphereRep *>(drawn.rep);
        ZylMathPointf centre = sphere->GetCenter();
        drawn.world.multiply(centre);
        solids.points.push_back(centre);
        solids.radii.push_back(sphere->GetRadius() * static_cast<float>(drawn.world.GetScale()));
        solids.colours.push_back(sphere->GetGraphicAttributeSet().GetColorWord());
    }
    return solids;
}

TEST(SolidRoundTrip, ConesAndSpheresComeBackWhereTheyWere) {
    // The rotation is about a slanted axis and the scale mirrors in x, so a lost turn or sign
    // would move the end points. The second cone has default sizes and also stands under the
    // mirrored scale.
    ImportedScene first("Material { diffuseColor 1 0.5 0 } Translation { translation 1 2 3 } "
                        "Rotation { rotation 1 1 0 0.9 } Cone { bottomRadius 0.5 height 3 } "
                        "Scale { scaleFactor -2 2 2 } Sphere { radius 1.5 } Cone { }");
    ASSERT_NE(nullptr, first.root());
    const Solids before = DrawnSolids(first.root());
    // Two cones with two points each and one sphere centre.
    ASSERT_EQ(5u, before.points.size());

    const std::string path = VrmlScratchFile("", "_exported");
    ZylRep *reps[] = {first.root()};
    ASSERT_EQ(0, ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path.c_str()), 0));
    const std::string text = ReadFile(path);
    // Translation and rotation keep lengths, so the first cone is written with the sizes it was
    // given.
    EXPECT_NE(std::string::npos, text.find("Cone {\n\t\tbottomRadius 0.5\n\t\theight 3\n\t}"))
        << text;
    // The scale of -2, 2, 2 enlarges by 2 whatever its sign, so 1.5 becomes 3.
    EXPECT_NE(std::string::npos, text.find("Sphere {\n\t\tradius 3\n\t}")) << text;

    Zyl3DBagRep *again = ZylLoadVrml(path.c_str());
    ASSERT_NE(nullptr, again);
    const Solids after = DrawnSolids(again);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(before.points.size(), after.points.size());
    for (size_t i = 0; i < before.points.size(); ++i) ExpectNear(before.points[i], after.points[i]);
    for (size_t i = 0; i < before.radii.size(); ++i)
        EXPECT_NEAR(before.radii[i], after.radii[i], 1e-4f) << i;
    // The colour goes through "%g" text and the rule's truncation: a byte may
    // come back one lower (127 is written 0.498039, read as 126.99).
    ASSERT_EQ(before.colours.size(), after.colours.size());
    for (size_t i = 0; i < before.colours.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8) {
            // One byte of the word at a time, so that a step of one in a channel is not mistaken
            // for a large difference of the whole word.
            const int was = static_cast<int>((before.colours[i] >> shift) & 0xFFu);
            const int is = static_cast<int>((after.colours[i] >> shift) & 0xFFu);
            EXPECT_LE(was - is, 1) << i;
            EXPECT_GE(was - is, 0) << i;
        }
    // The bag returned by ZylLoadVrml is released here, after the last use of what was read from
    // it.
    again->Release();
}

}  // namespace
