// The walk as drawn: what it visits, with which matrix and which imposed colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Zyl3DBagRep.h"
#include "Zyl3DLineRep.h"
#include "ZylRepWalk.h"

namespace {

// One visit as the walk reported it. Both pointers refer into the walked tree, so they must be
// used before the root is released.
struct Seen {
    const ZylRep *rep;
    float x;  // where the walk places the local origin (x only: the bags here translate along X)
    int depth;
    const ZylGraphicAttributeSet *imposed;
};

// Records visits in walk order and departures separately, and refuses nothing, so the walk runs to
// its end.
class Recorder : public ZylRepVisitor {
public:
    bool VisitPlaced(const ZylRep &rep, const ZylDrawnPlace &place) override {
        // Coefficient 12 is the X translation of the 4x4 matrix, with the parents' translations
        // already included.
        seen.push_back({&rep, place.world.GetCoefficients()[12], place.depth, place.imposed});
        return true;
    }
    void Leave(const ZylRep &rep, int depth) override {
        left.push_back(&rep);
        EXPECT_EQ(depth, DepthOf(rep));
    }
    // Searches from the latest visit backwards, because a shared rep may be recorded several times
    // at different depths. A rep that was left without being visited gives -1, which fails the
    // check in Leave.
    int DepthOf(const ZylRep &rep) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->rep == &rep) return it->depth;
        return -1;
    }
    std::vector<Seen> seen;
    std::vector<const ZylRep *> left;
};

Zyl3DBagRep *Shifted(float x) {
    Zyl3DBagRep *bag = Zyl3DBagRep::CreateRep();
    bag->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(1, 0, 0), ZylMathVectorf(0, 1, 0),
                                ZylMathVectorf(0, 0, 1), ZylMathVectorf(x, 0, 0)));
    return bag;
}

// A drawable with no children; the bag it is added to takes over its reference.
ZylRep *Leaf() { return Zyl3DPointRep::CreateRep(ZylMathPointf(0, 0, 0), 1); }

TEST(RepWalk, SharedRepIsVisitedOncePerBagWithEachPlacement) {
    Zyl3DBagRep *root = Shifted(1);
    ZylRep *shared = Leaf();
    Zyl3DBagRep *left = Shifted(10), *right = Shifted(100);
    // Each bag takes over one reference when the child is added. The rep is created with one, so
    // the second bag needs this extra one.
    shared->AddRef();
    left->AddChild(shared);
    right->AddChild(shared);
    root->AddChild(left);
    root->AddChild(right);
    Recorder r;
    EXPECT_TRUE(ZylWalkRepTree(root, r));
    std::vector<float> places;
    for (const Seen &s : r.seen)
        if (s.rep == shared) places.push_back(s.x);
    // The translations add up along each path: 1 + 10 = 11 and 1 + 100 = 101.
    EXPECT_EQ((std::vector<float>{11, 101}), places);
    // Bags are left after their children, so the root comes last; the point rep gets no Leave
    // call.
    EXPECT_EQ((std::vector<const ZylRep *>{left, right, root}), r.left);
    root->Release();
}

TEST(RepWalk, LevelOfDetailShowsItsFirstLevelPlacedAsItsParentPlacesIt) {
    Zyl3DBagRep *root = Shifted(1);
    Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
    // A shift large enough to show if it were applied: the fine level would then be at 1001
    // instead of 1.
    lod->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(1, 0, 0), ZylMathVectorf(0, 1, 0),
                                ZylMathVectorf(0, 0, 1), ZylMathVectorf(1000, 0, 0)));
    ZylRep *fine = Leaf(), *coarse = Leaf();
    lod->AddLevel(fine, 0.1f);
    lod->AddLevel(coarse, 0.2f);
    root->AddChild(lod);
    Recorder r;
    ZylWalkRepTree(root, r);
    ASSERT_EQ(3u, r.seen.size());
    EXPECT_EQ(lod, r.seen[1].rep);
    EXPECT_EQ(fine, r.seen[2].rep);
    EXPECT_EQ(1.0f, r.seen[2].x);  // the level-of-detail bag's own matrix is not used
    root->Release();
}

TEST(RepWalk, HiddenSubtreesAreLeftOutAndTheOutermostImposedColourHolds) {
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    Zyl3DBagRep *hidden = Zyl3DBagRep::CreateRep();
    ZylGraphicAttributeSet noShow;
    noShow.SetNoShow(1);
    hidden->SetGraphicAttributeSet(noShow);
    hidden->AddChild(Leaf());
    root->AddChild(hidden);

    Zyl3DBagRep *outer = Zyl3DBagRep::CreateRep(), *inner = Zyl3DBagRep::CreateRep();
    // Both flags impose a colour, so the inner bag would override the leaf if the outer one did
    // not already hold.
    outer->SetRepFlags(ZylRep::InheritColorFlag);
    inner->SetRepFlags(ZylRep::LockedColorFlag);
    ZylRep *leaf = Leaf();
    inner->AddChild(leaf);
    outer->AddChild(inner);
    root->AddChild(outer);
    // A null child ends the list of children, so the leaf added next must not appear among the
    // visits.
    root->AddChild(nullptr);
    root->AddChild(Leaf());  // after a missing child: not seen

    Recorder r;
    ZylWalkRepTree(root, r);
    ASSERT_EQ(4u, r.seen.size());  // root, outer, inner, leaf
    EXPECT_EQ(nullptr, r.seen[0].imposed);
    // Addresses are compared, not colours: both bags have equal default sets, and the pointer
    // tells which one was used. The imposing bag is itself reported with its own set.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(&outer->GetGraphicAttributeSet(), r.seen[i].imposed);
    EXPECT_EQ(leaf, r.seen[3].rep);
    root->Release();
}

TEST(RepWalk, VisitorEndsTheWalk) {
    struct Stopper : ZylRepVisitor {
        int visits = 0;
        // True for the root, false for the first leaf. The walk then returns false and the two
        // remaining leaves are not visited.
        bool Visit(const ZylRep &, const Zyl4x4Matrix &, int) override { return ++visits < 2; }
    } stopper;
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    for (int i = 0; i < 3; ++i) root->AddChild(Leaf());
    EXPECT_FALSE(ZylWalkRepTree(root, stopper));
    EXPECT_EQ(2, stopper.visits);
    root->Release();
}

TEST(RepWalk, LumChildrenAreSeenOncePrepared) {
    ZylLumRep *lum = ZylLumRep::CreateRep();
    // A pending child is not yet part of the tree, so the first walk reports the lum rep alone;
    // preparing it makes the leaf visible to the second.
    lum->AddPendingChild(Leaf());
    Recorder before;
    ZylWalkRepTree(lum, before);
    EXPECT_EQ(1u, before.seen.size());
    ZylPrepareLumReps(lum);
    Recorder after;
    ZylWalkRepTree(lum, after);
    EXPECT_EQ(2u, after.seen.size());
    lum->Release();
}

}  // namespace
