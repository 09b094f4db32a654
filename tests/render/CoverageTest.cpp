// The renderer draws the right shapes in the right places: for a table of
// small scenes and several views, the pixels that differ from the
// background match the expected shapes projected with the view rule.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DSimpleShapeRep.h"

#include <functional>

namespace {

// Builder functions assemble a small rep tree and, alongside it, a separate list of the shapes it
// should show, already placed in world coordinates. The table names each builder with its views,
// and a flattened list of scene and view pairs feeds one parameterised test. That test renders the
// tree, rasterises the list with its own view calculation and compares the two masks by their
// overlap. The caller of a builder owns the root's reference and must release it after rendering.
struct Scene {
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    ExpectedShapes shapes;
};

// A 2 by 1 rectangle with one corner at the origin. Its unequal sides and off-centre position make
// a turn or a swapped axis visible.
const std::vector<Point> kSquare = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
const std::vector<Point> kUp4 = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
const std::vector<int> kSquareTriangles = {0, 1, 2, 0, 2, 3};

ZylSurfacicRep *Square(const ZylGraphicAttributeSet &color) {
    return SharedFaceRep(kSquare, kUp4, kSquareTriangles, color);
}

Scene PlacedSquare() {
    Scene s;
    const Placement at = Placement::Translation(1, 2, 3);
    Zyl3DBagRep *bag = BagWith(at);
    bag->AddChild(Square(ExplicitColor(200, 30, 30)));
    s.root->AddChild(bag);
    s.shapes.AddTriangles(kSquare, kSquareTriangles, at);
    return s;
}

// One rep of two faces (red and green) drawn in three places, one of them
// mirrored and stretched.
Scene InstancedFaces() {
    Scene s;
    const std::vector<Point> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0},
                                       {0, 1, 0}, {0, 3, 0}, {1, 3, 0}};
    std::vector<Point> normals(points.size(), Point{0, 0, 1});
    ZylSurfacicRep *rep =
        SharedFaceRep(points, normals, {0, 1, 2, 0, 2, 3}, ExplicitColor(220, 0, 0));
    // Entries are point numbers times three, offsets into the coordinates of the shared vertex
    // buffer: 9, 6, 12, 15 stand for points 3, 2, 4, 5.
    const int strip[] = {9, 6, 12, 15};
    const int length = 4;
    rep->AddFace(
        new Zyl3DFaceGP(rep->GetVertexBuffer(), nullptr, 0, strip, 1, &length, nullptr, 0, nullptr),
        ExplicitColor(0, 180, 0));
    // Then applies the left placement first. In the third place, point (1, 3, 0) is scaled to (-1,
    // 1.5, 0) and then moved to (-1, -1.5, 1). The negative X scale also reverses the winding of
    // the triangles, which must not make them disappear. Seen from the front the three places do
    // not overlap, so each has to fill its own pixels.
    const Placement places[] = {
        Placement::Translation(-3, 0, 0),
        Placement::Rotation(2, 1.5707963267948966).Then(Placement::Translation(4, 1, 0)),
        Placement::Scale(-1, 0.5, 1).Then(Placement::Translation(0, -3, 1))};
    for (const Placement &place : places) {
        Zyl3DBagRep *bag = BagWith(place);
        // AddChild takes over one reference, so each bag needs its own. The Release after the loop
        // drops the one held since creation.
        rep->AddRef();
        bag->AddChild(rep);
        s.root->AddChild(bag);
        // The last six indices spell out the strip as triangles 3 2 4 and 2 5 4, the second
        // reordered to keep the same winding.
        s.shapes.AddTriangles(points, {0, 1, 2, 0, 2, 3, 3, 2, 4, 2, 5, 4}, place);
    }
    rep->Release();
    return s;
}

// A box in nested bags: a turn about Y outside, a shift inside.
Scene NestedBox() {
    Scene s;
    std::vector<Point> corners;
    const Placement outer = Placement::Rotation(1, 0.5), inner = Placement::Translation(0.5, 0, 0);
    Zyl3DBagRep *outerBag = BagWith(outer), *innerBag = BagWith(inner);
    // BoxRep fills corners, so it must run before AddBoxShapes reads them.
    innerBag->AddChild(BoxRep(1.5, 1, 0.5, corners));
    outerBag->AddChild(innerBag);
    s.root->AddChild(outerBag);
    // The inner placement comes first, as for a child inside its parent. The box centre moves to x
    // = 0.5 and then swings about Y to x of about 0.44; the opposite order would leave it at 0.5.
    AddBoxShapes(s.shapes, corners, inner.Then(outer));
    return s;
}

// A sphere, a cone and a cylinder, tilted together.
Scene Solids() {
    Scene s;
    const Placement tilt = Placement::Rotation(0, 0.4);
    Zyl3DBagRep *bag = BagWith(tilt);
    auto colored = [](ZylRep *rep, unsigned r, unsigned g, unsigned b) {
        rep->SetGraphicAttributeSet(ExplicitColor(r, g, b));
        return rep;
    };
    bag->AddChild(colored(new Zyl3DSimpleSphereRep(ZylMathPointf(0, 0, 0), 1, 32), 200, 0, 0));
    bag->AddChild(colored(
        new Zyl3DSimpleConeRep(ZylMathPointf(3, -1, 0), ZylMathPointf(3, 1, 0), 1, 16), 0, 150, 0));
    // The radius at the second end point is passed by address. At 0.4 against 0.8 it makes the
    // cylinder taper, which the last FrustumPoints call below repeats.
    const float top = 0.4f;
    bag->AddChild(colored(Zyl3DCylinderRep::CreateRep(ZylMathPointf(-3, -1, 0),
                                                      ZylMathPointf(-3, 1.5f, 0), 0.8f, &top),
                          0, 0, 200));
    s.root->AddChild(bag);
    // The expected outlines come from the dimensions alone, not from the reps' own triangles, so a
    // wrong tessellation shows up as a mismatch. The cone is a frustum whose second radius is 0.
    s.shapes.AddSolid(SpherePoints({0, 0, 0}, 1), tilt);
    s.shapes.AddSolid(FrustumPoints({3, -1, 0}, {3, 1, 0}, 1, 0), tilt);
    s.shapes.AddSolid(FrustumPoints({-3, -1, 0}, {-3, 1.5, 0}, 0.8, 0.4), tilt);
    return s;
}

// What is not drawn: the second level of a level-of-detail bag, the
// children after a null child and hidden reps (none of them counts in the
// framing box either). A face marked not to show is drawn all the same, in
// the colour in force before it, as the VRML export writes it.
Scene SkippedParts() {
    Scene s;
    const Placement aside = Placement::Translation(3, 2, 1);
    Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
    lod->AddLevel(Square(ExplicitColor(0, 0, 200)), 0.1f);
    Zyl3DBagRep *asideBag = BagWith(aside);
    asideBag->AddChild(Square(ExplicitColor(0, 0, 200)));
    // If this level were drawn, it would fill x 3 to 5 and y 2 to 3, where no expected shape lies.
    lod->AddLevel(asideBag, 0.2f);
    s.root->AddChild(lod);
    s.shapes.AddTriangles(kSquare, kSquareTriangles, Placement());

    ZylSurfacicRep *hidden = Square(ExplicitColor(0, 0, 200));
    ZylGraphicAttributeSet noShow;
    noShow.SetNoShow(1);
    hidden->SetGraphicAttributeSet(noShow);
    // This place is clear of the expected shapes, so a hidden rep that got drawn would add pixels
    // instead of vanishing behind another square.
    Zyl3DBagRep *hiddenBag = BagWith(Placement::Translation(-3, 1, -1));
    hiddenBag->AddChild(hidden);
    s.root->AddChild(hiddenBag);

    const Placement below = Placement::Translation(0, -2, 0);
    Zyl3DBagRep *bag = BagWith(below);
    ZylSurfacicRep *withHiddenFace = Square(ExplicitColor(0, 120, 120));
    const std::vector<Point> away = {{4, -1, 0}, {5, -1, 0}, {5, 0, 0}};
    ZylGraphicAttributeSet hiddenFace = ExplicitColor(0, 0, 0);
    hiddenFace.SetNoShow(1);
    // The face joins a rep that already has a visible one, so the no-show mark is tested on a
    // single face and not on the whole rep. Its triangle is therefore listed among the expected
    // shapes.
    withHiddenFace->AddFace(PlanarFan(away, {0, 0, 1}), hiddenFace);
    s.shapes.AddTriangles(away, {0, 1, 2}, below);
    bag->AddChild(withHiddenFace);
    bag->AddChild(nullptr);
    bag->AddChild(BagWith(aside));
    // The null child occupies slot 1, so the bag added after it is at index 2. Its square gets no
    // expected shape, because drawing stops at the null.
    static_cast<Zyl3DBagRep *>(bag->GetChild(2))->AddChild(Square(ExplicitColor(0, 0, 200)));
    s.root->AddChild(bag);
    s.shapes.AddTriangles(kSquare, kSquareTriangles, below);
    return s;
}

// A transparent square half over an opaque one, nearer the viewer.
Scene TransparentOverOpaque() {
    Scene s;
    s.root->AddChild(Square(ExplicitColor(200, 0, 0)));
    // From the front the squares overlap only in x 1 to 2 and y 0.5 to 1. Losing the transparent
    // one would leave 2 of 3.5 units of area, an overlap score of about 0.57, far below the limit.
    const Placement near = Placement::Translation(1, 0.5, 1);
    Zyl3DBagRep *bag = BagWith(near);
    bag->AddChild(Square(ExplicitColor(0, 0, 255, 100, true)));
    s.root->AddChild(bag);
    s.shapes.AddTriangles(kSquare, kSquareTriangles, Placement());
    s.shapes.AddTriangles(kSquare, kSquareTriangles, near);
    return s;
}

struct Case {
    const char *scene;
    // Kept as a function so that the reps are created inside the running test, which also releases
    // them.
    std::function<Scene()> build;
    std::vector<const char *> views;
};

// One static table serves both the parameter list and the tests, so an index stored in SceneView
// means the same scene everywhere. Scenes made of flat faces parallel to the XY plane leave out
// the side, top and bottom views, where they would shrink to lines. The back views require faces
// to be drawn from behind too.
const std::vector<Case> &Cases() {
    static const std::vector<Case> cases = {
        {"PlacedSquare", PlacedSquare, {"front", "back", "iso"}},
        {"InstancedFaces", InstancedFaces, {"front", "back", "iso"}},
        {"NestedBox", NestedBox, {"front", "back", "left", "right", "top", "bottom", "iso"}},
        {"Solids", Solids, {"front", "top", "right", "iso"}},
        {"SkippedParts", SkippedParts, {"front", "iso"}},
        {"TransparentOverOpaque", TransparentOverOpaque, {"front", "iso"}},
    };
    return cases;
}

struct SceneView {
    size_t scene;
    const char *view;
};

// Gives one entry per scene and view, 21 with the present table, so a failure names the exact
// picture.
std::vector<SceneView> AllSceneViews() {
    std::vector<SceneView> all;
    for (size_t i = 0; i < Cases().size(); ++i)
        for (const char *view : Cases()[i].views) all.push_back({i, view});
    return all;
}

class Coverage : public ::testing::TestWithParam<SceneView> {};

TEST_P(Coverage, DrawnPixelsMatchTheProjectedShapes) {
    const Case &c = Cases()[GetParam().scene];
    const std::string view = GetParam().view;
    Scene scene = c.build();
    ZylRenderView kind;
    ASSERT_TRUE(ZylRenderCamera::ViewFromName(view, kind));
    // Unequal sides reveal a mix-up of width and height.
    const int width = 200, height = 150;
    const ZylRenderImage image = RenderTree(scene.root, kind, width, height);
    scene.root->Release();
    ASSERT_EQ(width, image.width);
    const unsigned char white[3] = {255, 255, 255};
    // A pixel counts as drawn when it differs from white, so scene colours must stay distinct from
    // white, even after blending.
    const Mask drawn = DrawnMask(image, white);
    // The view is fitted to the expected shapes, not to the rendered tree. A skipped part that
    // wrongly entered the renderer's framing box would shift or shrink the drawing and lower the
    // score.
    const Mask expected =
        CoverageMask(scene.shapes, OracleView(view, scene.shapes, width, height), width, height);
    // The margin allows for differences along the outlines. With 10000 expected pixels, 150
    // missing and 100 extra give 9850 / 10100, about 0.975, which passes.
    EXPECT_GE(IntersectionOverUnion(drawn, expected), 0.97) << c.scene << " seen " << view;
}

INSTANTIATE_TEST_SUITE_P(SceneTable, Coverage, ::testing::ValuesIn(AllSceneViews()),
                         [](const ::testing::TestParamInfo<SceneView> &info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, as in NestedBox_top. A new scene name has to keep to
                             // this, and a scene must not list a view twice.
                             return std::string(Cases()[info.param.scene].scene) + "_" +
                                    info.param.view;
                         });

}  // namespace
