// Textured reps: the image laid by the default mapping, S along the longest
// side of the rep's own box and T along the next one with the same scale.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "ZylGraphicMaterial.h"
#include "ZylTexturePixelImage.h"

#include <cstdlib>

namespace {

// 2 x 2 texels, bottom row first: red, green; then blue, yellow.
ZylGraphicMaterial *Checker() {
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    ZylGraphicMaterial *material = new ZylGraphicMaterial;
    material->SetTextureImage(new ZylTexturePixelImage(2, 2, 2, pixels));
    return material;
}

bool Close(const unsigned char *p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12;
}

// A coloured texture shows its own colours whatever the face colour (blue here).
TEST(Texture, DefaultMappingRunsSAlongTheLongestSide) {
    struct Case {
        double width, height;
        // Local points that fall on the red and on the green texel.
        Point red, green;
    };
    // Wide: S along X, T over the lower half only (same scale as S). Tall:
    // S along Y. Each point is at the centre of its texel (S, T = 0.25 or 0.75).
    const Case cases[] = {{2, 1, {0.5, 0.5, 0}, {1.5, 0.5, 0}},
                          {1, 2, {0.5, 0.5, 0}, {0.5, 1.5, 0}}};
    for (const Case &c : cases) {
        const double w = c.width, h = c.height;
        ZylSurfacicRep *rep = SharedFaceRep({{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}},
                                            {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                            {0, 1, 2, 0, 2, 3}, ExplicitColor(0, 0, 255));
        rep->SetGraphicMaterial(Checker());
        // Placed elsewhere: the mapping belongs to the rep's own coordinates.
        const Placement place = Placement::Translation(5, -3, 1);
        Zyl3DBagRep *root = BagWith(place);
        root->AddChild(rep);
        ExpectedShapes shapes;
        shapes.AddTriangles({{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}}, {0, 1, 2, 0, 2, 3},
                            place);
        const int width = 160, height = 160;
        const ZylRenderImage image = RenderTree(root, ZylRenderView::Front, width, height);
        root->Release();
        const OracleView view("front", shapes, width, height);
        for (const auto &[local, rgb] : {std::make_pair(c.red, std::array<int, 3>{255, 0, 0}),
                                         std::make_pair(c.green, std::array<int, 3>{0, 255, 0})}) {
            const auto at = view.Project(place.Apply(local));
            const unsigned char *pixel = image.Pixel(int(at[0]), int(at[1]));
            EXPECT_TRUE(Close(pixel, rgb[0], rgb[1], rgb[2]))
                << w << " x " << h << ": pixel " << int(pixel[0]) << " " << int(pixel[1]) << " "
                << int(pixel[2]);
        }
    }
}

TEST(Texture, GreyTextureShadesTheFaceColour) {
    // 2 x 1 luminance texels: full, then half.
    const unsigned char pixels[] = {255, 128};
    ZylGraphicMaterial *material = new ZylGraphicMaterial;
    material->SetTextureImage(new ZylTexturePixelImage(2, 1, 0, pixels));
    ZylSurfacicRep *rep = SharedFaceRep({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}},
                                        {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                        {0, 1, 2, 0, 2, 3}, ExplicitColor(255, 0, 0));
    rep->SetGraphicMaterial(material);
    const ZylRenderImage image = RenderTree(rep, ZylRenderView::Front, 200, 100);
    rep->Release();
    // The square spans 90 % of the width; its quarters fall on the texel centres.
    EXPECT_TRUE(Close(image.Pixel(55, 50), 255, 0, 0));
    EXPECT_TRUE(Close(image.Pixel(145, 50), 128, 0, 0));
}

}  // namespace
