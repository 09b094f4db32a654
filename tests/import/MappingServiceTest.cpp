// The facet mapping service: bag contexts with their matrices, level-of-detail
// bags and sags, the registration, the rep count and the facet list seam.

#include <gtest/gtest.h>

#include "QvRepBudget.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylSceneSummary.h"
#include "ZylSurfacicRep.h"
#include "ZylVisMapping.h"

namespace {

Zyl4x4Matrix Translation(float x) { return Zyl4x4Matrix(ZylMathVectorf(x, 0, 0)); }

TEST(MappingService, EachBagHasItsOwnMatrixContext) {
    ZylVisMapping mapping;
    EXPECT_EQ(nullptr, mapping.GetCurrentMatrix());
    EXPECT_EQ(nullptr, mapping.PushBag());
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    mapping.SetBagRepRoot(root);
    ASSERT_NE(nullptr, mapping.GetCurrentMatrix());
    EXPECT_TRUE(mapping.GetCurrentMatrix()->IsIdentity());

    *mapping.GetCurrentMatrix() = Translation(1);
    Zyl3DBagRep *outer = mapping.PushBag();
    ASSERT_NE(nullptr, outer);
    EXPECT_EQ(outer, root->GetChild(0));
    EXPECT_EQ(outer, mapping.GetCurrentBag());
    EXPECT_EQ(Translation(1), *mapping.GetCurrentMatrix());  // a copy of the parent's
    *mapping.GetCurrentMatrix() = Translation(2);
    Zyl3DBagRep *inner = mapping.PushBag();
    EXPECT_EQ(inner, outer->GetChild(0));
    EXPECT_EQ(Translation(2), *mapping.GetCurrentMatrix());
    mapping.PopBag();
    EXPECT_EQ(Translation(2), *mapping.GetCurrentMatrix());
    mapping.PopBag();
    EXPECT_EQ(root, mapping.GetCurrentBag());
    EXPECT_EQ(Translation(1), *mapping.GetCurrentMatrix());
    mapping.PopBag();  // the root context stays
    EXPECT_EQ(root, mapping.GetCurrentBag());
    // The bags themselves carry no matrix: the shapes are placed by the context.
    EXPECT_EQ(nullptr, outer->GetMatrix());
    root->Release();
}

TEST(MappingService, LevelOfDetailBagRecordsTheSagOfEachChild) {
    ZylVisMapping mapping;
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    mapping.SetBagRepRoot(root);
    mapping.SetFlagLevelOfDetail(1);
    Zyl3DBagRep *bag = mapping.PushLoDBag();
    ASSERT_TRUE(bag->IsA("Zyl3DLodRep"));
    mapping.SetLoDSag(0.002f);
    mapping.AddChildToCurrentBag(new Zyl3DSimpleSphereRep(ZylMathPointf(), 1, 32));
    mapping.SetLoDSag(0.004f);
    mapping.PushBag();
    mapping.PopBag();
    mapping.PopBag();
    const auto *lod = static_cast<const Zyl3DLodRep *>(bag);
    ASSERT_EQ(2, lod->GetLevelCount());
    EXPECT_FLOAT_EQ(0.002f, lod->GetLevelSag(0));
    EXPECT_FLOAT_EQ(0.004f, lod->GetLevelSag(1));

    mapping.SetFlagLevelOfDetail(0);
    EXPECT_TRUE(mapping.PushLoDBag()->IsA("Zyl3DBagRep"));
    mapping.PopBag();
    root->Release();
}

TEST(MappingService, RegistrationEndsWithTheRegisteredService) {
    ZylVisMapping *registered = new ZylVisMapping;
    ZylVisMapping::SetCurrentMapping(registered);
    {
        ZylVisMapping other;  // not registered: its end leaves the registration alone
    }
    EXPECT_EQ(registered, ZylVisMapping::GetCurrentMapping());
    delete registered;
    EXPECT_EQ(nullptr, ZylVisMapping::GetCurrentMapping());
}

// The import's rep budget counts what goes through it to the service.
TEST(MappingService, BudgetCountsNewRepsAndTheServiceRefusesOpenBags) {
    ZylVisMapping mapping;
    QvRepBudget budget(3);
    // Without a root a handed-over rep is released (the sanitizer run checks it).
    budget.AddChild(mapping, new Zyl3DSimpleSphereRep(ZylMathPointf(), 1, 32));
    EXPECT_EQ(0, budget.Count());

    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    mapping.SetBagRepRoot(root);
    Zyl3DBagRep *kept = budget.PushBag(mapping);                                 // 1
    budget.AddChild(mapping, new Zyl3DSimpleSphereRep(ZylMathPointf(), 1, 32));  // 2
    // An open bag cannot go under itself or under a bag inside it.
    kept->AddRef();
    budget.AddChild(mapping, kept);
    EXPECT_EQ(1, kept->GetChildCount());
    mapping.PopBag();
    EXPECT_EQ(2, budget.Count());
    EXPECT_FALSE(budget.Exceeded());
    // A rep already held elsewhere is shared, not new.
    kept->AddRef();
    budget.AddChild(mapping, kept);
    EXPECT_EQ(2, root->GetChildCount());
    EXPECT_EQ(2, budget.Count());
    budget.PushBag(mapping);     // 3
    budget.PushLoDBag(mapping);  // 4: past the limit
    EXPECT_TRUE(budget.Exceeded());
    EXPECT_EQ(1, QvRepBudget(0).Limit());
    root->Release();
}

TEST(MappingService, FacetListCallsNeedAStartedList) {
    ZylVisMapping mapping;
    const int triangle[3] = {0, 1, 2};
    EXPECT_EQ(0, mapping.AddPolygon(ZylRGBA{1, 2, 3, 4}, 3, triangle, nullptr, 0));
    EXPECT_EQ(nullptr, mapping.EndFacetList(0));
    // A list started and never ended is dropped by the next start and at the end.
    mapping.StartFacetList(1);
    const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mapping.SetPointList(3, points, 0);
    mapping.StartFacetList(2);
    mapping.SetPointList(3, points, 0);
}

// The facet list gets the current matrix at its start: its rep is placed.
TEST(MappingService, FacetListIsPlacedByTheCurrentMatrix) {
    ZylVisMapping mapping;
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    mapping.SetBagRepRoot(root);
    *mapping.GetCurrentMatrix() = Translation(5);
    mapping.StartFacetList(1);
    *mapping.GetCurrentMatrix() = Translation(100);  // later changes do not move the list
    const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const int triangle[3] = {0, 1, 2};
    mapping.SetPointList(3, points, 0);
    EXPECT_EQ(1, mapping.AddPolygon(ZylRGBA{255, 0, 0, 255}, 3, triangle, nullptr, 0));
    ZylSurfacicRep *rep = mapping.EndFacetList(0);
    ASSERT_NE(nullptr, rep);
    EXPECT_EQ(nullptr, mapping.EndFacetList(0));  // the list is gone
    ZylSceneSummary summary;
    ASSERT_TRUE(ZylSummarizeScene(rep, summary));
    EXPECT_EQ(1, summary.triangles);
    EXPECT_FLOAT_EQ(5.0f, static_cast<float>(summary.bbox[0]));
    EXPECT_FLOAT_EQ(6.0f, static_cast<float>(summary.bbox[3]));
    rep->Release();
    root->Release();
}

}  // namespace
