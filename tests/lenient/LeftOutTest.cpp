// What converts to nothing is counted by node type in the result's skipped
// content, strict and lenient alike: text, lights, cameras, information and
// nodes of types described by their fields. Groups are drawn and not counted.

#include <gtest/gtest.h>

#include <string>

#include "LenientImport.h"
#include "MessageCapture.h"

namespace {

TEST(LeftOut, NodesThatDrawNothingAreCountedByType) {
    MessageCapture quiet;
    const std::string body =
        "Separator { PerspectiveCamera { } OrthographicCamera { } DirectionalLight { } "
        "PointLight { } SpotLight { } PointLight { } Info { string \"made by hand\" } "
        "FontStyle { } AsciiText { string \"one\" } DEF T AsciiText { string \"two\" } USE T "
        "Halo { fields [ SFFloat size ] size 2 } WWWAnchor { name \"x.wrl\" Cube { } } "
        "Switch { whichChild 0 Sphere { } } TransformSeparator { Cone { } } }";
    const std::map<std::string, long> expected = {
        {"AsciiText", 3},          {"DirectionalLight", 1},  {"Halo", 1},       {"Info", 1},
        {"OrthographicCamera", 1}, {"PerspectiveCamera", 1}, {"PointLight", 2}, {"SpotLight", 1},
    };
    for (const bool lenient : {false, true}) {
        SCOPED_TRACE(lenient ? "lenient" : "strict");
        const LenientOutcome outcome = ImportBody(body, lenient);
        ASSERT_EQ(ZylVrmlImportStatus::Imported, outcome.status);
        EXPECT_EQ(expected, outcome.skipped);
        EXPECT_TRUE(outcome.warnings.empty());
        // The first camera is still the result's; the grouped shapes are drawn.
        EXPECT_TRUE(outcome.hasCamera);
        EXPECT_EQ(12, outcome.scene.triangles);
        EXPECT_EQ(1, outcome.scene.spheres);
        EXPECT_EQ(1, outcome.scene.cones);
    }
}

// An inlined file's text counts where it is converted, and a file that draws
// everything it holds reports nothing.
TEST(LeftOut, InlinedContentCountsAndAFullyDrawnFileReportsNothing) {
    MessageCapture quiet;
    const LenientOutcome inlined =
        ImportFiles({{"top.wrl", VrmlText("Separator { WWWInline { name \"text.wrl\" } }")},
                     {"text.wrl", VrmlText("Separator { AsciiText { string \"hi\" } }")}},
                    false);
    ASSERT_EQ(ZylVrmlImportStatus::Imported, inlined.status);
    const std::map<std::string, long> text = {{"AsciiText", 1}};
    EXPECT_EQ(text, inlined.skipped);

    const LenientOutcome drawn =
        ImportBody(std::string("Separator { Material { } ShapeHints { } ") + kQuad + " }", true);
    ASSERT_EQ(ZylVrmlImportStatus::Imported, drawn.status);
    EXPECT_TRUE(drawn.skipped.empty());
}

}  // namespace
