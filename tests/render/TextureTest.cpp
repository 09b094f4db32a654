// Textured reps: the image laid by the default mapping, S along the longest
// side of the rep's own box and T along the next one with the same scale, or
// by the rep's own coordinates; the texture's alpha and colours as the glTF
// writer gives them.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "ScratchPath.h"
#include "ZylGraphicMaterial.h"
#include "ZylMappingOperator.h"
#include "ZylPixelImage.h"
#include "ZylTexturePixelImage.h"
#include "ZylUnicodeString.h"
#include "ZylVertexTextureMapping.h"
#include "ZylVrml.h"

#include <tiny_gltf.h>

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

// A 2 x 1 square textured by an image of two texels.
ZylSurfacicRep *TexturedSquare(const unsigned char *pixels, int format,
                               ZylMappingOperator *mapping = nullptr) {
    ZylGraphicMaterial *material = new ZylGraphicMaterial;
    material->SetTextureImage(new ZylTexturePixelImage(2, 1, format, pixels));
    if (mapping) material->SetMappingOperator(mapping);
    ZylSurfacicRep *rep = SharedFaceRep({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}},
                                        {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                        {0, 1, 2, 0, 2, 3}, ExplicitColor(0, 0, 255));
    rep->SetGraphicMaterial(material);
    return rep;
}

// The rep's own coordinates win over the default mapping: S at the red
// texel's centre all across the square shows it everywhere.
TEST(Texture, OwnTextureCoordinatesWinOverTheDefaultMapping) {
    const unsigned char redGreen[] = {255, 0, 0, 0, 255, 0};
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own coordinates" : "default mapping");
        ZylMappingOperator *mapping =
            own ? new ZylVertexTextureMapping({0.25f, 0.0f, 0.25f, 0.0f, 0.25f, 1.0f, 0.25f, 1.0f})
                : nullptr;
        ZylSurfacicRep *rep = TexturedSquare(redGreen, 2, mapping);
        const ZylRenderImage image = RenderTree(rep, ZylRenderView::Front, 200, 100);
        rep->Release();
        EXPECT_TRUE(Close(image.Pixel(55, 50), 255, 0, 0));
        if (own)
            EXPECT_TRUE(Close(image.Pixel(145, 50), 255, 0, 0));
        else
            EXPECT_TRUE(Close(image.Pixel(145, 50), 0, 255, 0));
    }
}

// The texture's alpha: 0 cuts the face out (the background shows), partial
// alpha blends the texel over it, 255 draws the texel.
TEST(Texture, TextureAlphaCutsOutOrBlends) {
    const unsigned char background[3] = {0, 0, 0};
    const struct {
        const char *name;
        unsigned char left, right;  // alphas of the two white texels
        int leftGrey, rightGrey;    // as drawn over black
    } cases[] = {
        {"mask", 0, 255, 0, 255},
        {"blend", 128, 255, 128, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned char pixels[] = {255, 255, 255, c.left, 255, 255, 255, c.right};
        ZylSurfacicRep *rep = TexturedSquare(pixels, 3);
        const ZylRenderImage image =
            RenderTree(rep, ZylRenderView::Front, 200, 100, false, background);
        rep->Release();
        EXPECT_TRUE(Close(image.Pixel(55, 50), c.leftGrey, c.leftGrey, c.leftGrey))
            << int(image.Pixel(55, 50)[0]);
        EXPECT_TRUE(Close(image.Pixel(145, 50), c.rightGrey, c.rightGrey, c.rightGrey))
            << int(image.Pixel(145, 50)[0]);
    }
}

// Reps whose materials show one picture share one scene texture per wrapping.
TEST(Texture, OnePicturePerWrappingIsOneSceneTexture) {
    const unsigned char rgb[] = {1, 2, 3, 4, 5, 6};
    ZylPixelImage *picture = new ZylPixelImage(2, 1, 2, rgb);
    Zyl3DBagRep *root = BagWith(Placement());
    for (const int wrapS : {1, 1, 1, 0}) {
        ZylGraphicMaterial *material = new ZylGraphicMaterial;
        material->SetTextureImage(new ZylTexturePixelImage(picture));
        material->SetTextureWrapping(0, wrapS);
        ZylSurfacicRep *rep =
            SharedFaceRep({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                          {0, 1, 2}, ExplicitColor(9, 9, 9));
        rep->SetGraphicMaterial(material);
        root->AddChild(rep);
    }
    picture->Release();
    const ZylRenderScene scene = GatherScene(root);
    root->Release();
    EXPECT_EQ(4u, scene.meshes.size());
    EXPECT_EQ(2u, scene.textures.size());
}

// The picture and the glTF file show a textured face in the same colour:
// render's pixel is glTF's base colour factor times the texel, for coloured
// and grey textures on faces of every colour.
TEST(Texture, RenderAndGltfAgreeOnTexturedColours) {
    const struct {
        const char *name;
        std::vector<unsigned char> texel;  // one pixel of 1 to 4 components
        ZylGraphicAttributeSet face;
    } cases[] = {
        {"RGB on red", {200, 100, 50}, ExplicitColor(255, 0, 0)},
        {"RGBA on blue", {30, 220, 90, 255}, ExplicitColor(0, 0, 255)},
        {"grey on green", {128}, ExplicitColor(0, 255, 0)},
        {"grey on white", {60}, ExplicitColor(255, 255, 255)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ZylGraphicMaterial *material = new ZylGraphicMaterial;
        material->SetTextureImage(
            new ZylTexturePixelImage(1, 1, static_cast<int>(c.texel.size()) - 1, c.texel.data()));
        ZylSurfacicRep *rep =
            SharedFaceRep({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                          {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3}, c.face);
        rep->SetGraphicMaterial(material);
        const ZylRenderImage image = RenderTree(rep, ZylRenderView::Front, 100, 100);
        const std::string path = ScratchPath(".glb");
        ZylRep *reps[] = {rep};
        ASSERT_EQ(0, ZylSaveGltf(reps, 1, ZylUnicodeString(path.c_str()), 1));
        rep->Release();
        tinygltf::Model model;
        tinygltf::TinyGLTF loader;
        std::string error, warning;
        ASSERT_TRUE(loader.LoadBinaryFromFile(&model, &error, &warning, path)) << error;
        ASSERT_EQ(1u, model.materials.size());
        ASSERT_EQ(1u, model.images.size());
        const std::vector<double> &factor = model.materials[0].pbrMetallicRoughness.baseColorFactor;
        const tinygltf::Image &texture = model.images[0];
        ASSERT_GE(texture.component, 3);
        const unsigned char *pixel = image.Pixel(50, 50);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(factor[size_t(k)] * texture.image[size_t(k)], pixel[k], 12)
                << "channel " << k;
    }
}

}  // namespace

namespace {

// Coordinates from 0 to 2 across a 2 x 2 square (S along X, T along Y) on
// the checker: past 1, a repeated direction starts the picture again (its
// first texel), a clamped one keeps its last texel. S and T each on their own.
TEST(Texture, WrapSAndTRepeatOrClampEachOnItsOwn) {
    struct Case {
        bool repeatS, repeatT;
        // At S 1.25, T 0.25 and at S 0.25, T 1.25.
        std::array<int, 3> pastS, pastT;
    };
    const std::array<int, 3> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
    const Case cases[] = {{true, true, red, red},
                          {true, false, red, blue},
                          {false, true, green, red},
                          {false, false, green, blue}};
    const std::vector<Point> corners = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("repeat S ") + (c.repeatS ? "on" : "off") + ", T " +
                     (c.repeatT ? "on" : "off"));
        ZylGraphicMaterial *material = Checker();
        material->SetTextureWrapping(0, c.repeatS ? 1 : 0);
        material->SetTextureWrapping(1, c.repeatT ? 1 : 0);
        material->SetMappingOperator(
            new ZylVertexTextureMapping({0.0f, 0.0f, 2.0f, 0.0f, 2.0f, 2.0f, 0.0f, 2.0f}));
        ZylSurfacicRep *rep = SharedFaceRep(corners, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                            {0, 1, 2, 0, 2, 3}, ExplicitColor(255, 255, 255));
        rep->SetGraphicMaterial(material);
        const int size = 160;
        const ZylRenderImage image = RenderTree(rep, ZylRenderView::Front, size, size);
        rep->Release();
        ExpectedShapes shapes;
        shapes.AddTriangles(corners, {0, 1, 2, 0, 2, 3}, Placement());
        const OracleView view("front", shapes, size, size);
        for (const auto &[local, rgb] : {std::make_pair(Point{1.25, 0.25, 0}, c.pastS),
                                         std::make_pair(Point{0.25, 1.25, 0}, c.pastT)}) {
            const auto at = view.Project(local);
            const unsigned char *pixel = image.Pixel(int(at[0]), int(at[1]));
            EXPECT_TRUE(Close(pixel, rgb[0], rgb[1], rgb[2]))
                << local[0] << ", " << local[1] << ": pixel " << int(pixel[0]) << " "
                << int(pixel[1]) << " " << int(pixel[2]);
        }
    }
}

}  // namespace
