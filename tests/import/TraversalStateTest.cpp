// The traversal state's stacks, and what Separator, Group and
// TransformSeparator leave in force after them.

#include <gtest/gtest.h>

#include <memory>

#include "ImportTestSupport.h"
#include "QvCube.h"
#include "QvMaterial.h"
#include "QvNode.h"
#include "QvTranslation.h"
#include "QvTraversalState.h"
#include "Zyl3DBagRep.h"
#include "ZylSurfacicRep.h"

namespace {

TEST(TraversalState, PopRemovesWhatWasAddedDeeperOnEveryStack) {
    QvCube a, b, c, d;
    QvTraversalState state;
    state.addElement(QvStackMaterial, new QvStateElement(&a));
    state.push();
    state.addElement(QvStackMaterial, new QvStateElement(&b));
    state.addElement(QvStackTransformation, new QvStateElement(&c, QvKindTranslation));
    state.push();
    state.addElement(QvStackCoordinate3, new QvStateElement(&d));
    EXPECT_EQ(2, state.getTopElement(QvStackCoordinate3)->depth);
    EXPECT_EQ(1, state.getTopElement(QvStackMaterial)->depth);
    EXPECT_EQ(&a, state.getTopElement(QvStackMaterial)->next->node);

    state.pop();
    EXPECT_EQ(nullptr, state.getTopElement(QvStackCoordinate3));
    EXPECT_EQ(&b, state.getTopNode(QvStackMaterial));
    EXPECT_EQ(QvKindTranslation, state.getTopElement(QvStackTransformation)->kind);
    state.pop();
    EXPECT_EQ(&a, state.getTopNode(QvStackMaterial));
    EXPECT_EQ(nullptr, state.getTopElement(QvStackTransformation));
    EXPECT_EQ(0, state.depth);

    state.popElement(QvStackMaterial);
    EXPECT_EQ(nullptr, state.getTopElement(QvStackMaterial));
    state.popElement(QvStackMaterial);  // empty: nothing happens
    // Indices outside the thirteen stacks are refused, the element destroyed.
    state.addElement(QvStackCount, new QvStateElement(&a));
    state.addElement(-1, new QvStateElement(&a));
    EXPECT_EQ(nullptr, state.getTopElement(QvStackCount));
    // Elements left on the stacks go with the state (the sanitizer run checks it).
    state.addElement(QvStackLight, new QvStateElement(&a, QvKindSpotLight));
}

TEST(TraversalState, StackNamesInIndexOrder) {
    EXPECT_STREQ("Camera", QvTraversalState::stackNames[QvStackCamera]);
    EXPECT_STREQ("Material", QvTraversalState::stackNames[QvStackMaterial]);
    EXPECT_STREQ("Texture2Transformation",
                 QvTraversalState::stackNames[QvStackTexture2Transformation]);
    EXPECT_STREQ("Transformation", QvTraversalState::stackNames[QvStackTransformation]);
}

// The red byte of each cube's colour, in drawing order.
std::vector<unsigned int> CubeReds(const ImportedScene &scene) {
    std::vector<unsigned int> reds;
    for (const DrawnRep &cube : DrawnReps(scene.root(), "ZylSurfacicRep"))
        reds.push_back(cube.rep->GetGraphicAttributeSet().GetRed());
    return reds;
}

// The x of each cube's centre, in drawing order.
std::vector<float> CubeCentres(const ImportedScene &scene) {
    std::vector<float> xs;
    for (const DrawnRep &cube : DrawnReps(scene.root(), "ZylSurfacicRep")) {
        ZylMathPointf centre =
            static_cast<const ZylSurfacicRep *>(cube.rep)->GetBoundingElement()->GetCenter();
        cube.world.multiply(centre);
        xs.push_back(centre.x);
    }
    return xs;
}

TEST(TraversalState, SeparatorRestoresTheMaterialAroundIt) {
    ImportedScene scene(
        "Material { diffuseColor 1 0 0 } Separator { Material { diffuseColor 0.5 1 0 } Cube { } } "
        "Cube { }");
    EXPECT_EQ((std::vector<unsigned int>{127, 255}), CubeReds(scene));
}

TEST(TraversalState, GroupAndTransformSeparatorLeaveAttributesInForce) {
    ImportedScene group("Group { Material { diffuseColor 0.5 1 0 } } Cube { }", "_group");
    EXPECT_EQ((std::vector<unsigned int>{127}), CubeReds(group));
    ImportedScene separator("Separator { Material { diffuseColor 0.5 1 0 } } Cube { }", "_sep");
    EXPECT_EQ((std::vector<unsigned int>{55}), CubeReds(separator));
    // A TransformSeparator keeps the material but undoes the translation.
    ImportedScene transform(
        "TransformSeparator { Material { diffuseColor 0.5 1 0 } Translation { translation 4 0 0 } "
        "Cube { } } Cube { }",
        "_transform");
    EXPECT_EQ((std::vector<unsigned int>{127, 127}), CubeReds(transform));
    EXPECT_EQ((std::vector<float>{4.0f, 0.0f}), CubeCentres(transform));
}

// Its own element stays on the "Transformation" stack, above what was there
// before; the transformations inside it go.
TEST(TraversalState, TransformSeparatorUnwindsToItsOwnElement) {
    ConversionHarness harness;
    std::unique_ptr<QvNode> tree =
        ReadTree("Translation { } TransformSeparator { Rotation { } Scale { } Material { } }");
    ASSERT_TRUE(tree);
    tree->traverse(&harness.state);
    const QvStateElement *top = harness.state.getTopElement(QvStackTransformation);
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(QvKindTransformSeparator, top->kind);
    ASSERT_NE(nullptr, top->next);
    EXPECT_EQ(QvKindTranslation, top->next->kind);
    EXPECT_EQ(nullptr, top->next->next);
    EXPECT_NE(nullptr, harness.state.getTopNode(QvStackMaterial));
}

}  // namespace
