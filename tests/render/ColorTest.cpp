// Colours on screen: the light shows a face seen head-on in its own
// colour (ShadingTest: faces turned away), blended faces mix with what lies behind them in depth
// order, lines, points and edges keep their colours.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"

#include <cmath>
#include <cstdlib>

namespace {

// Draws small trees offscreen and compares chosen pixels with colours worked out by hand. The
// helpers form a chain: a square is built, wrapped in a placed bag where needed, drawn, and read
// at its centre pixel. Drawing also releases the root, so a test gives its tree away and must not
// use it afterwards. Blended expectations count on a white background.
const int kWidth = 120, kHeight = 90;

// Two triangles share the diagonal from corner 0 to corner 2, which passes through the middle of
// the square. The normals point along +z, towards the front view.
ZylSurfacicRep *CentredSquare(const ZylGraphicAttributeSet &color) {
    return SharedFaceRep({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3}, color);
}

// Each component within `tolerance` of the expected value.
::testing::AssertionResult Near(const unsigned char *pixel, int r, int g, int b,
                                int tolerance = 2) {
    // The unsigned bytes are promoted to int before the subtraction, so a negative difference does
    // not wrap. The limit is inclusive: with 2, a value of 126 passes for 128.
    if (std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
        std::abs(pixel[2] - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2])
           << ", expected " << r << " " << g << " " << b;
}

// Whether any pixel of the 5 x 5 window around (x, y) has the colour.
bool AnyNear(const ZylRenderImage &image, int x, int y, int r, int g, int b) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = x + dx, py = y + dy;
            // Positions outside the picture are skipped, so the window may overlap a border.
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            if (Near(image.Pixel(px, py), r, g, b, 3)) return true;
        }
    return false;
}

// The pointer comes from the image, so use it within the same expression when the image is a
// temporary, as the tests do; a stored pointer would outlive it.
const unsigned char *Centre(const ZylRenderImage &image) {
    return image.Pixel(image.width / 2, image.height / 2);
}

// Gives up the caller's reference once the picture exists; the returned image no longer needs the
// tree.
ZylRenderImage Draw(ZylRep *root, ZylRenderView view = ZylRenderView::Front, bool edges = false) {
    ZylRenderImage image = RenderTree(root, view, kWidth, kHeight, edges);
    root->Release();
    return image;
}

Zyl3DBagRep *Holding(ZylRep *child, const Placement &placement = Placement()) {
    Zyl3DBagRep *bag = BagWith(placement);
    bag->AddChild(child);
    return bag;
}

TEST(FlatColor, FaceSeenHeadOnShowsItsOwnColour) {
    EXPECT_TRUE(Near(Centre(Draw(CentredSquare(ExplicitColor(255, 0, 0)))), 255, 0, 0));
    ZylGraphicAttributeSet paletteRed;
    paletteRed.SetColorIndex(2);
    EXPECT_TRUE(Near(Centre(Draw(CentredSquare(paletteRed))), 255, 0, 0));
}

// Scaling x by -1 reverses the winding while the normal still faces the viewer; scaling z by -1
// turns the normal away. Half blue over white gives (0 + 255) / 2, about 128, for red and green,
// and 255 for blue.
TEST(FlatColor, FaceOfUnknownOrderIsLitFromBehindAndWhenMirrored) {
    EXPECT_TRUE(Near(Centre(Draw(CentredSquare(ExplicitColor(255, 0, 0)), ZylRenderView::Back)),
                     255, 0, 0));
    ZylRep *mirrored = Holding(CentredSquare(ExplicitColor(255, 0, 0)), Placement::Scale(-1, 1, 1));
    EXPECT_TRUE(Near(Centre(Draw(mirrored)), 255, 0, 0));
    ZylRep *mirroredBlend =
        Holding(CentredSquare(ExplicitColor(0, 0, 255, 255, true)), Placement::Scale(1, 1, -1));
    EXPECT_TRUE(Near(Centre(Draw(mirroredBlend)), 128, 128, 255));
}

TEST(FlatColor, SolidFacingTheViewerShowsItsColour) {
    ZylRep *sphere = new Zyl3DSimpleSphereRep(ZylMathPointf(0, 0, 0), 1, 32);
    sphere->SetGraphicAttributeSet(ExplicitColor(0, 200, 100));
    EXPECT_TRUE(Near(Centre(Draw(sphere)), 0, 200, 100));
}

TEST(BlendedColor, TransparentFaceOverAnotherBlendsBoth) {
    struct Case {
        unsigned alpha;
        int r, g, b;
    };
    // The transparency bit makes a colour half transparent whatever its alpha
    // byte, as the VRML export writes it ("transparency 0.5").
    for (const Case &c : {Case{255, 128, 0, 128}, Case{64, 128, 0, 128}}) {
        // Half blue over opaque red gives about 128, 0, 128. Drawn in tree order instead, the red
        // square behind could not show through the blue one.
        Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
        // The blended face comes first in the tree, yet is drawn after the opaque one.
        root->AddChild(Holding(CentredSquare(ExplicitColor(0, 0, 255, c.alpha, true)),
                               Placement::Translation(0, 0, 1)));
        root->AddChild(CentredSquare(ExplicitColor(255, 0, 0)));
        EXPECT_TRUE(Near(Centre(Draw(root)), c.r, c.g, c.b)) << "alpha " << c.alpha;
    }
}

TEST(BlendedColor, BlendedFacesAreDrawnFromTheFarthestWhateverTheTreeOrder) {
    // Red over white is 255, 128, 128, and blue over that is 128, 64, 191. The wrong order would
    // end near 191, 64, 128, so the two cases cannot be confused.
    for (bool nearFirst : {false, true}) {
        Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
        ZylRep *back = CentredSquare(ExplicitColor(255, 0, 0, 255, true));
        ZylRep *front = Holding(CentredSquare(ExplicitColor(0, 0, 255, 255, true)),
                                Placement::Translation(0, 0, 1));
        root->AddChild(nearFirst ? front : back);
        root->AddChild(nearFirst ? back : front);
        // Red over white, then blue over that.
        EXPECT_TRUE(Near(Centre(Draw(root)), 128, 64, 191)) << "near first " << nearFirst;
    }
}

TEST(BlendedColor, TriangleWithoutADepthDoesNotUpsetTheOrder) {
    // A blended triangle whose corner is not a number sits between the two
    // squares in the tree; the squares still blend farthest first.
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    root->AddChild(Holding(CentredSquare(ExplicitColor(0, 0, 255, 255, true)),
                           Placement::Translation(0, 0, 1)));
    // Comparisons with a NaN are false, so a sort on raw depths would lose its consistent order.
    // The nearer square comes first in the tree, so the squares must still be swapped around these
    // triangles.
    const double nan = std::nan("");
    for (int i = 0; i < 3; ++i)
        root->AddChild(SharedFaceRep({{nan, 0, 0}, {0, 0, 0}, {0, 0.01, 0}},
                                     {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {0, 1, 2},
                                     ExplicitColor(0, 255, 0, 255, true)));
    root->AddChild(CentredSquare(ExplicitColor(255, 0, 0, 255, true)));
    EXPECT_TRUE(Near(Centre(Draw(root)), 128, 64, 191));
}

TEST(ImposedColor, BagThatImposesItsColourPaintsItsSubtree) {
    Zyl3DBagRep *bag = Holding(CentredSquare(ExplicitColor(255, 0, 0)));
    // With this flag the bag's palette entry 3, green, wins over the explicit red of the child.
    bag->SetRepFlags(ZylRep::InheritColorFlag);
    ZylGraphicAttributeSet green;
    green.SetColorIndex(3);
    bag->SetGraphicAttributeSet(green);
    EXPECT_TRUE(Near(Centre(Draw(bag)), 0, 255, 0));
}

TEST(WireColor, LinesAndPointsShowTheirColoursWhereTheyAre) {
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    ZylRep *line = Zyl3DLineRep::CreateRep(ZylMathPointf(-1, 0, 0), ZylMathPointf(1, 0, 0));
    line->SetGraphicAttributeSet(ExplicitColor(0, 0, 255));
    root->AddChild(line);
    for (float y : {-1.0f, 1.0f}) {
        ZylRep *point = Zyl3DPointRep::CreateRep(ZylMathPointf(0, y, 0), 1);
        point->SetGraphicAttributeSet(ExplicitColor(255, 0, 0));
        root->AddChild(point);
    }
    const ZylRenderImage image = Draw(root);
    // The box is 2 x 2 across the view: 90 % of the height, centred.
    const double scale = 0.9 * kHeight / 2;
    EXPECT_TRUE(AnyNear(image, kWidth / 2 - 20, kHeight / 2, 0, 0, 255));
    EXPECT_TRUE(AnyNear(image, kWidth / 2, int(kHeight / 2.0 - scale), 255, 0, 0));
    EXPECT_TRUE(AnyNear(image, kWidth / 2, int(kHeight / 2.0 + scale), 255, 0, 0));
    EXPECT_FALSE(AnyNear(image, kWidth / 2, kHeight / 4, 0, 0, 255));
}

TEST(EdgeColor, EdgesOverlayOutlinesEveryTriangle) {
    // The square's diagonal runs through the centre of the picture.
    const ZylRenderImage plain = Draw(CentredSquare(ExplicitColor(255, 0, 0)));
    const ZylRenderImage outlined =
        Draw(CentredSquare(ExplicitColor(255, 0, 0)), ZylRenderView::Front, true);
    EXPECT_FALSE(AnyNear(plain, kWidth / 2, kHeight / 2, 25, 25, 25));
    EXPECT_TRUE(AnyNear(outlined, kWidth / 2, kHeight / 2, 25, 25, 25));
    // Ten pixels right and down lies off the rising diagonal but inside the square, so the overlay
    // must leave the fill colour there.
    EXPECT_TRUE(Near(outlined.Pixel(kWidth / 2 + 10, kHeight / 2 + 10), 255, 0, 0));
}

TEST(EmptyScene, GivesThePictureOfTheBackground) {
    ZylOffscreenRenderer renderer;
    ZylRenderScene empty;
    ZylRenderSettings settings;
    settings.width = 16;
    settings.height = 8;
    settings.background[0] = 0x33, settings.background[1] = 0x66, settings.background[2] = 0x99;
    ZylRenderImage image;
    std::string error;
    ASSERT_TRUE(renderer.Render(empty,
                                ZylRenderCamera::Framed(ZylRenderView::Iso, empty.GetBox(), 16, 8),
                                settings, image, error));
    EXPECT_TRUE(empty.IsEmpty());
    // Checking for 128 entries first keeps the loop below from passing on an empty mask.
    EXPECT_EQ(size_t(16 * 8), DrawnMask(image, settings.background).size());
    for (bool drawn : DrawnMask(image, settings.background)) EXPECT_FALSE(drawn);
}

}  // namespace
