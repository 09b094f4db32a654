// Grouping nodes: the bags they make, the sharing of a converted node, and
// that a shared node draws what a copy of it would draw at each use.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "Zyl3DBagRep.h"
#include "ZylRepWalk.h"
#include "ZylSceneSummary.h"

namespace {

TEST(Grouping, SharedGroupKeepsItsBagForEveryUse) {
    ImportedScene scene("DEF G Group { Cube { } } USE G USE G");
    Zyl3DBagRep *top = scene.top();
    ASSERT_NE(nullptr, top);
    ASSERT_EQ(3, top->GetChildCount());
    Zyl3DBagRep *outer = ChildBag(top, 0);
    Zyl3DBagRep *kept = ChildBag(outer, 0);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(1, outer->GetChildCount());
    EXPECT_TRUE(kept->GetChild(0)->IsA("ZylSurfacicRep"));
    for (int use = 1; use < 3; ++use) {
        Zyl3DBagRep *reuse = ChildBag(top, use);
        ASSERT_NE(nullptr, reuse);
        EXPECT_EQ(nullptr, reuse->GetMatrix());  // same placement
        ASSERT_EQ(1, reuse->GetChildCount());
        EXPECT_EQ(kept, reuse->GetChild(0));
    }
    EXPECT_EQ(1, DistinctReps(scene.root(), "ZylSurfacicRep"));
}

// A Separator's kept bag serves every further use that finds the same
// attributes in force.
TEST(Grouping, SeparatorKeptBagServesEveryUse) {
    ImportedScene scene("DEF S Separator { Cube { } } USE S USE S USE S");
    Zyl3DBagRep *top = scene.top();
    ASSERT_EQ(4, top->GetChildCount());
    Zyl3DBagRep *kept = ChildBag(ChildBag(top, 0), 0);
    ASSERT_NE(nullptr, kept);
    for (int use = 1; use < 4; ++use) EXPECT_EQ(kept, ChildBag(top, use)->GetChild(0)) << use;
    EXPECT_EQ(1, DistinctReps(scene.root(), "ZylSurfacicRep"));
}

TEST(Grouping, EmptyGroupsMakeNoBagButLodDoes) {
    ImportedScene scene(
        "Group { } Separator { } TransformSeparator { } LOD { } DEF L LOD { } USE L");
    Zyl3DBagRep *top = scene.top();
    ASSERT_EQ(3, top->GetChildCount());
    EXPECT_TRUE(top->GetChild(0)->IsA("Zyl3DLodRep"));
    // The shared LOD: an outer bag around its level-of-detail bag.
    EXPECT_TRUE(top->GetChild(1)->IsA("Zyl3DBagRep"));
    EXPECT_TRUE(ChildBag(top, 1)->GetChild(0)->IsA("Zyl3DLodRep"));
    EXPECT_TRUE(top->GetChild(2)->IsA("Zyl3DBagRep"));
}

TEST(Grouping, SwitchConvertsTheChosenChildren) {
    struct Case {
        const char *which;
        int bags;     // bags the Switch makes
        int spheres;  // children converted
        float firstRadius;
    };
    const Case cases[] = {{"-1", 0, 0, 0}, {"1", 1, 1, 2}, {"5", 1, 0, 0}, {"-3", 1, 2, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.which);
        ImportedScene scene(std::string("Switch { whichChild ") + c.which +
                                " Sphere { radius 1 } Sphere { radius 2 } }",
                            std::string("_") + c.which);
        ASSERT_NE(nullptr, scene.root());
        Zyl3DBagRep *top = scene.top();
        if (c.bags == 0) {
            EXPECT_EQ(0, top ? top->GetChildCount() : 0);
            continue;
        }
        ASSERT_EQ(1, top->GetChildCount());
        const std::vector<DrawnRep> spheres = DrawnReps(scene.root(), "Zyl3DSimpleSphereRep");
        ASSERT_EQ(static_cast<size_t>(c.spheres), spheres.size());
        if (c.spheres > 0) {
            const auto *first = static_cast<const Zyl3DGeomRep *>(spheres[0].rep);
            EXPECT_FLOAT_EQ(c.firstRadius, first->GetBoundingElement()->GetRadius());
        }
    }
}

TEST(Grouping, LodRecordsTheSagOfEachChild) {
    struct Case {
        const char *ranges;
        int children;
        std::vector<float> sags;
    };
    const Case cases[] = {{"[ 10 ]", 2, {0.002f, 0.004f}},
                          {"[ ]", 1, {0.0f}},
                          {"[ 10, 50 ]", 3, {0.002f, 0.01f, 0.02f}}};
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ranges);
        std::string body = std::string("LOD { range ") + c.ranges;
        for (int i = 0; i < c.children; ++i) body += " Cube { }";
        ImportedScene scene(body + " }", "_" + std::to_string(index++));
        ASSERT_NE(nullptr, scene.top());
        const ZylRep *child = scene.top()->GetChild(0);
        ASSERT_TRUE(child && child->IsA("Zyl3DLodRep"));
        const auto *lod = static_cast<const Zyl3DLodRep *>(child);
        ASSERT_EQ(c.children, lod->GetLevelCount());
        for (int i = 0; i < c.children; ++i)
            EXPECT_FLOAT_EQ(c.sags[static_cast<size_t>(i)], lod->GetLevelSag(i)) << i;
    }
}

// What a scene draws, to compare two files.
struct Drawn {
    ZylSceneSummary summary;
    std::vector<unsigned int> colours;  // colour word of each drawn cube
    std::vector<float> centres;         // world centre of each drawn cube, x y z
};

Drawn DrawnScene(const std::string &body, const std::string &suffix) {
    ImportedScene scene(body, suffix);
    Drawn drawn;
    EXPECT_TRUE(ZylSummarizeScene(scene.root(), drawn.summary));
    for (const DrawnRep &cube : DrawnReps(scene.root(), "ZylSurfacicRep")) {
        drawn.colours.push_back(cube.rep->GetGraphicAttributeSet().GetColorWord());
        ZylMathPointf centre =
            static_cast<const Zyl3DGeomRep *>(cube.rep)->GetBoundingElement()->GetCenter();
        cube.world.multiply(centre);
        drawn.centres.insert(drawn.centres.end(), {centre.x, centre.y, centre.z});
    }
    return drawn;
}

// A node used again draws at each use what a copy of it would draw there:
// placed by the transformations before the use, coloured by the attributes
// in force there, and with its own transformations and attributes taking
// effect again. `shared` distinct cubes are converted for the DEF/USE form.
TEST(Grouping, SharedNodeDrawsLikeACopyAtEachUse) {
    struct Case {
        const char *name;
        const char *withUse;
        const char *withCopies;
        int converted;
    };
    const Case cases[] = {
        {"translated", "DEF W Separator { Cube { } } Translation { translation 5 0 0 } USE W",
         "Separator { Cube { } } Translation { translation 5 0 0 } Separator { Cube { } }", 1},
        {"rotated and mirrored",
         "DEF W Separator { Translation { translation 1 2 3 } Cube { width 1 } } "
         "Rotation { rotation 1 1 0 0.7 } Scale { scaleFactor -1 2 1 } USE W",
         "Separator { Translation { translation 1 2 3 } Cube { width 1 } } "
         "Rotation { rotation 1 1 0 0.7 } Scale { scaleFactor -1 2 1 } "
         "Separator { Translation { translation 1 2 3 } Cube { width 1 } }",
         1},
        {"other material", "DEF P Separator { Cube { } } Material { diffuseColor 0 1 0 } USE P",
         "Separator { Cube { } } Material { diffuseColor 0 1 0 } Separator { Cube { } }", 2},
        {"group moves what follows",
         "DEF G Group { Translation { translation 2 0 0 } Cube { } } USE G Cube { }",
         "Group { Translation { translation 2 0 0 } Cube { } } "
         "Group { Translation { translation 2 0 0 } Cube { } } Cube { }",
         3},
        {"switch moves what follows",
         "DEF S Switch { whichChild 0 Translation { translation 0 2 0 } } USE S Cube { }",
         "Switch { whichChild 0 Translation { translation 0 2 0 } } "
         "Switch { whichChild 0 Translation { translation 0 2 0 } } Cube { }",
         1},
        {"group colours what follows",
         "DEF G Group { Material { diffuseColor 1 0 0 } Cube { } } "
         "Material { diffuseColor 0 0 1 } USE G Cube { }",
         "Group { Material { diffuseColor 1 0 0 } Cube { } } Material { diffuseColor 0 0 1 } "
         "Group { Material { diffuseColor 1 0 0 } Cube { } } Cube { }",
         3},
        {"nested shares",
         "DEF A Separator { Cube { } } "
         "DEF B Separator { USE A Translation { translation 3 0 0 } USE A } "
         "Translation { translation 0 5 0 } USE B Rotation { rotation 0 0 1 1 } USE B",
         "Separator { Cube { } } "
         "Separator { Separator { Cube { } } Translation { translation 3 0 0 } "
         "Separator { Cube { } } } Translation { translation 0 5 0 } "
         "Separator { Separator { Cube { } } Translation { translation 3 0 0 } "
         "Separator { Cube { } } } Rotation { rotation 0 0 1 1 } "
         "Separator { Separator { Cube { } } Translation { translation 3 0 0 } "
         "Separator { Cube { } } }",
         1},
        {"first placement singular",
         "Separator { Scale { scaleFactor 0 1 1 } DEF P Group { Cube { } } } USE P",
         "Separator { Scale { scaleFactor 0 1 1 } Group { Cube { } } } Group { Cube { } }", 2},
        {"transform separator",
         "DEF T TransformSeparator { Translation { translation 0 0 4 } Cube { } } "
         "Translation { translation 1 0 0 } USE T",
         "TransformSeparator { Translation { translation 0 0 4 } Cube { } } "
         "Translation { translation 1 0 0 } "
         "TransformSeparator { Translation { translation 0 0 4 } Cube { } }",
         1},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string suffix = "_" + std::to_string(index++);
        const Drawn used = DrawnScene(c.withUse, suffix + "u");
        const Drawn copied = DrawnScene(c.withCopies, suffix + "c");
        EXPECT_EQ(copied.summary.triangles, used.summary.triangles);
        EXPECT_NEAR(copied.summary.area, used.summary.area, 1e-5 * copied.summary.area);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(copied.summary.bbox[i], used.summary.bbox[i], 1e-5) << i;
        EXPECT_EQ(copied.colours, used.colours);
        ASSERT_EQ(copied.centres.size(), used.centres.size());
        for (size_t i = 0; i < copied.centres.size(); ++i)
            EXPECT_NEAR(copied.centres[i], used.centres[i], 1e-5) << i;
        ImportedScene scene(c.withUse, suffix + "d");
        EXPECT_EQ(c.converted, DistinctReps(scene.root(), "ZylSurfacicRep"));
        for (double value : used.summary.bbox) EXPECT_TRUE(std::isfinite(value));
    }
}

// A part used three times per level, each level moved on, draws what its
// copies draw, with one conversion of the cube.
TEST(Grouping, PartUsedAtEveryLevelDrawsLikeItsCopies) {
    const Drawn used = DrawnScene(TripleUseLevels(5), "_used");
    const Drawn copied = DrawnScene(TripleUseLevels(5, true), "_copies");
    EXPECT_EQ(copied.summary.triangles, used.summary.triangles);
    EXPECT_EQ(copied.summary.surfacicReps, used.summary.surfacicReps);
    EXPECT_DOUBLE_EQ(copied.summary.area, used.summary.area);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(copied.summary.bbox[i], used.summary.bbox[i]) << i;
    EXPECT_EQ(copied.centres, used.centres);
    ImportedScene scene(TripleUseLevels(5), "_distinct");
    EXPECT_EQ(1, DistinctReps(scene.root(), "ZylSurfacicRep"));
}

// However deep the uses nest, the import makes a few reps per level (it
// would make 3^levels without the sharing) and ends at once.
TEST(Grouping, NestedUsesCostRepsInProportionToTheLevels) {
    for (int levels : {20, 60}) {
        SCOPED_TRACE(levels);
        const auto start = std::chrono::steady_clock::now();
        ImportedScene scene(TripleUseLevels(levels), "_" + std::to_string(levels));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_NE(nullptr, scene.root());
        EXPECT_EQ(1, DistinctReps(scene.root(), "ZylSurfacicRep"));
        // Per level: the outer bag, the kept bag and a bag for each of the three uses.
        const int reps = DistinctReps(scene.root(), "ZylRep");
        EXPECT_GE(reps, 5 * levels);
        EXPECT_LE(reps, 5 * levels + 10);
        EXPECT_LT(seconds, 1.0);
    }
}

// The measure of a tree as drawn counts what the walk visits, exactly: the
// summary's walk fits a budget of that many visits and not one less.
TEST(Grouping, MeasureAsDrawnAgreesWithTheWalk) {
    const char *const scenes[] = {
        "DEF G Group { Cube { } Sphere { } } USE G LOD { range [ 1 ] Cube { } Cone { } }",
        "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
        "DEF F Separator { IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 0, 2, 1 ] } "
        "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 3, 0 ] } PointSet { numPoints 3 } } "
        "Translation { translation 4 0 0 } USE F Switch { whichChild -1 USE F }",
    };
    int index = 0;
    for (const char *body : scenes) {
        SCOPED_TRACE(body);
        ImportedScene scene(body, "_measure" + std::to_string(index++));
        ASSERT_NE(nullptr, scene.root());
        const ZylDrawnSize size = ZylMeasureDrawn(scene.root());
        ZylSceneSummary summary;
        ASSERT_TRUE(ZylSummarizeScene(scene.root(), summary, size.Visits()));
        EXPECT_EQ(summary.triangles, size.triangles);
        EXPECT_EQ(summary.bags + summary.lodBags + summary.surfacicReps + summary.cones +
                      summary.spheres + summary.lineReps + summary.pointReps,
                  size.reps);
        EXPECT_FALSE(ZylSummarizeScene(scene.root(), summary, size.Visits() - 1));
    }
    // 3^60 cubes: measured through the shared reps, saturated, at once.
    ImportedScene bomb(TripleUseLevels(60), "_measure_bomb");
    const ZylDrawnSize huge = ZylMeasureDrawn(bomb.root());
    EXPECT_EQ(LLONG_MAX, huge.triangles);
    EXPECT_EQ(LLONG_MAX, huge.Visits());
    const ZylDrawnSize five = ZylMeasureDrawn(ImportedScene(TripleUseLevels(5), "_five").root());
    EXPECT_EQ(12 * (1 + 3 + 9 + 27 + 81 + 243), five.triangles);
}

// The bag made for a reuse at another placement carries the move from the
// first placement to this one; its inverse is exact for a translation.
TEST(Grouping, ReuseBagCarriesTheMoveBetweenPlacements) {
    ImportedScene scene("Translation { translation 1 0 0 } DEF W Separator { Cube { } } "
                        "Translation { translation 5 0 0 } USE W");
    Zyl3DBagRep *reuse = ChildBag(scene.top(), 1);
    ASSERT_NE(nullptr, reuse);
    ASSERT_NE(nullptr, reuse->GetMatrix());
    EXPECT_EQ(Zyl4x4Matrix(ZylMathVectorf(5, 0, 0)), *reuse->GetMatrix());
}

}  // namespace
