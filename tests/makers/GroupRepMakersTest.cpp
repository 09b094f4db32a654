// Bags, Lum reps and level-of-detail reps.

#include <gtest/gtest.h>

#include <string>

#include "ExportText.h"
#include "Zyl3DBagRep.h"
#include "Zyl4x4Matrix.h"

namespace {

const char kTranslation[] =
    "\nMatrixTransform { matrix\n 1 0 0 0\n0 1 0 0\n 0 0 1 0\n 10 20 30 1\n}\n";
// Entry 4 of the default colour map (blue).
const char kBlue[] = "Material {\ndiffuseColor 0 0 1 \n}\n";

Zyl3DBagRep *Bag(uint32_t flags = 0, unsigned int colorIndex = 253) {
    Zyl3DBagRep *bag = Zyl3DBagRep::CreateRep();
    bag->SetRepFlags(flags);
    ZylGraphicAttributeSet attributes;
    attributes.SetColorIndex(colorIndex);
    bag->SetGraphicAttributeSet(attributes);
    return bag;
}

TEST(BagMaker, NullMatrixWritesOnlyTheSeparator) {
    Zyl3DBagRep *bag = Bag();
    EXPECT_EQ("Separator {\n}\n", ExportBody({bag}));
    bag->Release();
}

TEST(BagMaker, MatrixIsWrittenInsideTheSeparatorBeforeTheChildren) {
    Zyl3DBagRep *bag = Bag();
    bag->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(10, 20, 30)));
    bag->AddChild(Bag());
    EXPECT_EQ(std::string("Separator {\n") + kTranslation + "Separator {\n}\n}\n",
              ExportBody({bag}));
    bag->Release();
}

TEST(BagMaker, ChildWalkStopsAtTheFirstNullChild) {
    Zyl3DBagRep *bag = Bag();
    Zyl3DBagRep *first = Bag();
    first->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(10, 20, 30)));
    bag->AddChild(first);
    bag->AddChild(nullptr);
    bag->AddChild(Bag());
    EXPECT_EQ(std::string("Separator {\nSeparator {\n") + kTranslation + "}\n}\n",
              ExportBody({bag}));
    bag->Release();
}

TEST(BagMaker, HiddenBagWritesNothingOfItsSubtree) {
    Zyl3DBagRep *bag = Bag();
    ZylGraphicAttributeSet attributes;
    attributes.SetNoShow(1);
    bag->SetGraphicAttributeSet(attributes);
    bag->AddChild(Bag(0x004, 3));
    Zyl3DBagRep *shown = Bag();
    EXPECT_EQ("Separator {\n}\n", ExportBody({bag, shown}));
    bag->Release();
    shown->Release();
}

struct InheritanceCase {
    const char *name;
    uint32_t flags;
    bool inherits;
};

// The outer bag imposes its colour (blue) on the inner one, which asks for red;
// after the outer bag, inheritance is off again and the next bag writes red.
TEST(BagMaker, ColourInheritanceFollowsTheFlagWord) {
    const InheritanceCase cases[] = {
        {"inherit bit", 0x004, true},
        {"locked bit", 0x400, true},
        {"both bits", 0x404, true},
        {"other bits only", 0x3FB, false},
    };
    const std::string red = "Material {\ndiffuseColor 1 0 0 \n}\n";
    for (const InheritanceCase &c : cases) {
        SCOPED_TRACE(c.name);
        Zyl3DBagRep *outer = Bag(c.flags, 4);
        outer->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(10, 20, 30)));
        outer->AddChild(Bag(0x004, 2));
        Zyl3DBagRep *next = Bag(0x004, 2);
        const std::string inner = c.inherits ? "Separator {\n}\n" : "Separator {\n" + red + "}\n";
        const std::string outerMaterial = c.inherits ? kBlue : "";
        EXPECT_EQ("Separator {\n" + std::string(kTranslation) + outerMaterial + inner + "}\n" +
                      "Separator {\n" + red + "}\n",
                  ExportBody({outer, next}));
        outer->Release();
        next->Release();
    }
}

// A bag under two parents is written once, as a DEF, and used after; under a
// parent that imposes its colour, or under a mirror, it writes other text,
// so it gets a definition of its own there. A bag met once has no name.
TEST(BagMaker, SharedBagIsDefinedOncePerWayOfBeingWritten) {
    Zyl3DBagRep *shared = Bag(0x004, 2);  // writes red where no colour is imposed
    Zyl3DBagRep *plain = Bag(), *again = Bag(), *imposing = Bag(0x004, 4), *mirror = Bag(),
                *imposingToo = Bag(0x004, 4);
    mirror->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0),
                                   ZylMathVectorf(0, 0, 1), ZylMathVectorf(0, 0, 0)));
    for (Zyl3DBagRep *parent : {plain, again, imposing, mirror, imposingToo}) {
        shared->AddRef();
        parent->AddChild(shared);
    }
    shared->Release();
    const std::string name = DefName(1);
    const std::string red = "Material {\ndiffuseColor 1 0 0 \n}\n";
    const std::string mirrorMatrix =
        "\nMatrixTransform { matrix\n -1 0 0 0\n0 1 0 0\n 0 0 1 0\n 0 0 0 1\n}\n";
    EXPECT_EQ("Separator {\nDEF " + name + " \nSeparator {\n" + red + "}\n}\n" +
                  "Separator {\nUSE " + name + " \n}\n" +                                //
                  "Separator {\n" + kBlue + "DEF " + name + "c \nSeparator {\n}\n}\n" +  //
                  "Separator {\n" + mirrorMatrix + "DEF " + name + "i \nSeparator {\n" + red +
                  "}\n}\n" + "Separator {\n" + kBlue + "USE " + name + "c \n}\n",
              ExportBody({plain, again, imposing, mirror, imposingToo}));
    for (Zyl3DBagRep *parent : {plain, again, imposing, mirror, imposingToo}) parent->Release();
}

TEST(LumMaker, PendingChildrenAreLoadedAndWrittenAsABag) {
    Zyl3DBagRep *top = Bag();
    ZylLumRep *lum = ZylLumRep::CreateRep();
    lum->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(10, 20, 30)));
    lum->AddPendingChild(Bag());
    top->AddChild(lum);
    EXPECT_EQ(std::string("Separator {\nSeparator {\n") + kTranslation + "Separator {\n}\n}\n}\n",
              ExportBody({top}));
    EXPECT_EQ(0, lum->GetPendingChildCount());
    top->Release();
}

TEST(LodMaker, WritesOnlyTheFirstLevelAndNothingWhenEmpty) {
    Zyl3DLodRep *empty = Zyl3DLodRep::CreateRep();
    EXPECT_EQ("", ExportBody({empty}));

    Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
    // Neither the LOD's matrix nor its hidden bit is looked at.
    lod->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(1, 1, 1)));
    ZylGraphicAttributeSet hidden;
    hidden.SetNoShow(1);
    lod->SetGraphicAttributeSet(hidden);
    Zyl3DBagRep *fine = Bag();
    fine->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(10, 20, 30)));
    lod->AddLevel(fine, 0.1f);
    lod->AddLevel(Bag(), 1.0f);
    EXPECT_EQ(std::string("Separator {\n") + kTranslation + "}\n", ExportBody({lod}));
    empty->Release();
    lod->Release();
}

// A level-of-detail rep under two bags writes its first level twice: that
// level is defined the first time and used the second.
TEST(LodMaker, SharedLodDefinesItsFirstLevelOnce) {
    Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
    Zyl3DBagRep *fine = Bag();
    lod->AddLevel(fine, 0.1f);
    Zyl3DBagRep *left = Bag(), *right = Bag();
    lod->AddRef();
    left->AddChild(lod);
    right->AddChild(lod);
    const std::string name = DefName(1);
    EXPECT_EQ("Separator {\nDEF " + name + " \nSeparator {\n}\n}\nSeparator {\nUSE " + name +
                  " \n}\n",
              ExportBody({left, right}));
    left->Release();
    right->Release();
}

}  // namespace
