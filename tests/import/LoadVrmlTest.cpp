// The import entry point: results and messages of a read, the root bag and
// its unit scale, the numeric locale, the values an import starts from, the
// service registration and the rep limit.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "CommaLocale.h"
#include "ImportTestSupport.h"
#include "QvAttributeConversion.h"
#include "QvCube.h"
#include "QvTraversalState.h"
#include "Zyl3DBagRep.h"
#include "ZylSurfacicRep.h"
#include "ZylVisMapping.h"
#include "ZylVrml.h"

namespace {

TEST(LoadVrml, MissingFileGivesNullSilently) {
    Zyl3DBagRep *root = nullptr;
    const CapturedOutput output = Capture([&] { root = ZylLoadVrml("/nonexistent/dir/none.wrl"); });
    EXPECT_EQ(nullptr, root);
    EXPECT_EQ("", output.out);
    EXPECT_EQ("", output.err);
    EXPECT_EQ(nullptr, ZylLoadVrml(nullptr));
}

TEST(LoadVrml, FailedReadSaysReadWasBad) {
    const std::string wrongHeader = VrmlScratchFile("", "_header");
    {
        std::FILE *file = std::fopen(wrongHeader.c_str(), "w");
        ASSERT_NE(nullptr, file);
        std::fputs("#X3D V3.0 utf8\nGroup { }\n", file);
        std::fclose(file);
    }
    const std::string syntax = VrmlScratchFile("Separator { Cube { width } ", "_syntax");
    for (const std::string &path : {wrongHeader, syntax}) {
        SCOPED_TRACE(path);
        Zyl3DBagRep *root = nullptr;
        const CapturedOutput output = Capture([&] { root = ZylLoadVrml(path.c_str()); });
        EXPECT_EQ(nullptr, root);
        EXPECT_EQ("Read was bad\n", output.out);
        EXPECT_NE(std::string::npos, output.err.find("VRML read error")) << output.err;
    }
}

TEST(LoadVrml, SeparatorWithCubeLiesInsideTheTwoGroupBags) {
    ImportedScene scene("Separator { Cube { } }");
    ASSERT_NE(nullptr, scene.root());
    ASSERT_EQ(1, scene.root()->GetChildCount());
    Zyl3DBagRep *group = scene.top();
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(nullptr, group->GetMatrix());
    Zyl3DBagRep *separator = ChildBag(group, 0);
    ASSERT_NE(nullptr, separator);
    ASSERT_EQ(1, separator->GetChildCount());
    EXPECT_TRUE(separator->GetChild(0)->IsA("ZylSurfacicRep"));
}

// The root's matrix: the import unit setting, overridden by "ZylVrmlUnit"
// exactly "mm".
TEST(LoadVrml, UnitScaleFollowsSettingAndEnvironment) {
    struct Case {
        int unit;
        const char *environment;  // null: unset
        float scale;
    };
    const Case cases[] = {{1, nullptr, 10.0f}, {2, nullptr, 1000.0f}, {0, nullptr, 1.0f},
                          {3, nullptr, 1.0f},  {2, "mm", 1.0f},       {2, "MM", 1000.0f},
                          {2, "mm ", 1000.0f}, {1, "mm", 1.0f}};
    const std::string path = VrmlScratchFile("Cube { }");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + " " + (c.environment ? c.environment : "unset"));
        ScopedImportUnit unit(c.unit);
        ScopedEnvironment environment("ZylVrmlUnit", c.environment);
        Zyl3DBagRep *root = ZylLoadVrml(path.c_str());
        ASSERT_NE(nullptr, root);
        ASSERT_NE(nullptr, root->GetMatrix());
        const float s = c.scale;
        const float expected[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1};
        EXPECT_EQ(Zyl4x4Matrix(expected), *root->GetMatrix());
        // Nothing below the root is scaled: the cube keeps its file size.
        const std::vector<DrawnRep> cubes = DrawnReps(root, "ZylSurfacicRep");
        ASSERT_EQ(1u, cubes.size());
        const auto *cube = static_cast<const ZylSurfacicRep *>(cubes[0].rep);
        EXPECT_FLOAT_EQ(1.7320508f, cube->GetBoundingElement()->GetRadius());
        root->Release();
    }
}

// A decimal-comma locale in the process: values still read with a point,
// and the locale is back after every return.
TEST(LoadVrml, NumericLocaleIsCDuringTheCallAndRestoredAfter) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ZYL_USE_COMMA_LOCALE_OR_SKIP();
    const std::string comma = std::setlocale(LC_NUMERIC, nullptr);

    Zyl3DBagRep *root = ZylLoadVrml(VrmlScratchFile("Cube { width 1.5 height 0 depth 0 }").c_str());
    EXPECT_EQ(comma, std::setlocale(LC_NUMERIC, nullptr));
    ASSERT_NE(nullptr, root);
    const auto *cube =
        static_cast<const ZylSurfacicRep *>(DrawnReps(root, "ZylSurfacicRep").at(0).rep);
    EXPECT_FLOAT_EQ(0.75f, cube->GetBoundingElement()->GetRadius());
    root->Release();

    Capture([] { EXPECT_EQ(nullptr, ZylLoadVrml(VrmlScratchFile("Cube {", "_bad").c_str())); });
    EXPECT_EQ(comma, std::setlocale(LC_NUMERIC, nullptr));
    EXPECT_EQ(nullptr, ZylLoadVrml("/nonexistent.wrl"));
    EXPECT_EQ(comma, std::setlocale(LC_NUMERIC, nullptr));
    std::setlocale(LC_NUMERIC, before.c_str());
}

// What an import makes does not depend on the import before it.
TEST(LoadVrml, ConversionValuesStartFromTheirLoadValues) {
    ImportedScene first("Material { diffuseColor 1 0 0 transparency 0.9 } Cone { }", "_cone");
    EXPECT_EQ(3, currentObjectType);
    EXPECT_EQ(1, currentTransparent);
    ImportedScene second("Info { }", "_empty");
    EXPECT_EQ(0, currentObjectType);
    EXPECT_EQ(0, currentTransparent);
    EXPECT_EQ(0, currentVertexOrder);
    for (unsigned char component : currentColor) EXPECT_EQ(0, component);
}

// The service is destroyed at the end of the import; no registration of it
// is left, so a traverse outside an import finds no service and does nothing.
TEST(LoadVrml, NoServiceStaysRegisteredAfterTheImport) {
    ImportedScene scene("Cube { }");
    EXPECT_EQ(nullptr, ZylVisMapping::GetCurrentMapping());
    QvCube cube;
    QvTraversalState state;
    cube.traverse(&state);
    EXPECT_EQ(nullptr, ZylVisMapping::GetCurrentMapping());
}

// Every use under its own Material: the conversion triples with every
// level, so the import stops at the rep limit.
TEST(LoadVrml, SceneBeyondTheRepLimitIsRefused) {
    ScopedRepLimit limit(20000);
    const std::string path = VrmlScratchFile(ExpandingLevels(60));
    Zyl3DBagRep *root = nullptr;
    const CapturedOutput output = Capture([&] { root = ZylLoadVrml(path.c_str()); });
    EXPECT_EQ(nullptr, root);
    EXPECT_EQ("scene too large: more than 20000 reps\n", output.err);
    EXPECT_EQ("", output.out);
}

TEST(LoadVrml, PartSharedAMillionTimesImports) {
    std::string body = "Group {\nDEF Part Group { Cube { } }\n";
    body.reserve(body.size() + 9000000);
    for (int i = 1; i < 1000000; ++i) body += "USE Part\n";
    body += "}";
    ImportedScene scene(body);
    ASSERT_NE(nullptr, scene.root());
    EXPECT_EQ(1, DistinctReps(scene.root(), "ZylSurfacicRep"));
    EXPECT_EQ(1000000u, DrawnReps(scene.root(), "ZylSurfacicRep").size());
}

}  // namespace
