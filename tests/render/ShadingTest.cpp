// Shape in the pictures: the key light from above and to the left of the
// view, the scene's up axis, and edges smoothed by supersampling.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const double kPi = 3.14159265358979;

// One colour on the six faces of the box [-w, w] x [-h, h] x [-d, d]
// centred on `centre`.
ZylSurfacicRep *OneColourBox(const Point &centre, double w, double h, double d,
                             const ZylGraphicAttributeSet &colour) {
    std::vector<Point> corners;
    ZylSurfacicRep *boxes = BoxRep(w, h, d, corners);
    boxes->Release();
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    const Point normals[6] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int f = 0; f < 6; ++f) {
        std::vector<Point> face;
        for (int k = 0; k < 4; ++k) {
            const Point &c = corners[size_t(4 * f + k)];
            face.push_back({c[0] + centre[0], c[1] + centre[1], c[2] + centre[2]});
        }
        rep->AddFace(PlanarFan(face, normals[f]), colour);
    }
    return rep;
}

// The grey a face of `grey` shows when its normal, in eye coordinates, is `n`.
double Shade(double grey, const double n[3]) {
    const float *l = ZylOffscreenRenderer::KeyDirection;
    const double cosine = std::max(0.0, n[0] * l[0] + n[1] * l[1] + n[2] * l[2]);
    return grey *
           std::min(1.0, ZylOffscreenRenderer::Ambient + ZylOffscreenRenderer::KeyLight() * cosine);
}

// A unit cube seen from its corner: its three faces in three shades, each
// the light's rule gives for its orientation.
TEST(KeyLight, CubeSeenFromItsCornerShowsThreeShades) {
    const int width = 160, height = 120;
    ZylRep *cube = OneColourBox({0, 0, 0}, 0.5, 0.5, 0.5, ExplicitColor(200, 200, 200));
    ZylRenderSettings settings;
    settings.width = width;
    settings.height = height;
    const ZylRenderImage image = RenderTree(cube, ZylRenderView::Iso, settings);
    ExpectedShapes shapes;
    shapes.AddSolid({{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}}, Placement());
    const OracleView view("iso", shapes, width, height);
    const ZylRenderCamera camera =
        ZylRenderCamera::Framed(ZylRenderView::Iso, GatherScene(cube).GetBox(), width, height);
    cube->Release();
    std::vector<int> shades;
    for (const Point &normal : {Point{1, 0, 0}, Point{0, 1, 0}, Point{0, 0, 1}}) {
        const Point centre = {normal[0] / 2, normal[1] / 2, normal[2] / 2};
        const auto at = view.Project(centre);
        const unsigned char *pixel = image.Pixel(int(at[0]), int(at[1]));
        const double eye[3] = {normal[0] * camera.Right()[0] + normal[1] * camera.Right()[1] +
                                   normal[2] * camera.Right()[2],
                               normal[0] * camera.Up()[0] + normal[1] * camera.Up()[1] +
                                   normal[2] * camera.Up()[2],
                               -(normal[0] * camera.Forward()[0] + normal[1] * camera.Forward()[1] +
                                 normal[2] * camera.Forward()[2])};
        EXPECT_NEAR(pixel[0], Shade(200, eye), 2) << normal[0] << normal[1] << normal[2];
        EXPECT_EQ(pixel[0], pixel[1]);
        shades.push_back(pixel[0]);
    }
    // The top is the brightest, then the left face (+Z), then the right (+X).
    EXPECT_GT(shades[1], shades[2] + 20);
    EXPECT_GT(shades[2], shades[0] + 20);
}

// A square turned away from the front view by 60 degrees: tilted towards
// the light (up, left) it is brighter than tilted away (down, right), and
// each shade is the rule's for its normal; head-on it shows its own colour.
TEST(KeyLight, TiltedFacesDifferByTheirSideAndFollowTheCosine) {
    struct Case {
        const char *name;
        int axis;
        double angle;
    };
    const Case cases[] = {{"head-on", 0, 0},
                          {"towards the left", 1, -kPi / 3},
                          {"towards the right", 1, kPi / 3},
                          {"upwards", 0, -kPi / 3},
                          {"downwards", 0, kPi / 3}};
    int shade[5] = {};
    for (size_t i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const Placement turn = Placement::Rotation(c.axis, c.angle);
        Zyl3DBagRep *bag = BagWith(turn);
        bag->AddChild(SharedFaceRep({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                    {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
                                    {0, 1, 2, 0, 2, 3}, ExplicitColor(200, 100, 0)));
        const ZylRenderImage image = RenderTree(bag, ZylRenderView::Front, 120, 90);
        bag->Release();
        const Point n = turn.Apply({0, 0, 1});
        const double normal[3] = {n[0], n[1], n[2]};
        const unsigned char *centre = image.Pixel(60, 45);
        EXPECT_NEAR(centre[0], Shade(200, normal), 2);
        EXPECT_NEAR(centre[1], Shade(100, normal), 2);
        shade[i] = centre[0];
    }
    EXPECT_NEAR(shade[0], 200, 1);
    EXPECT_GT(shade[1], shade[2] + 20);
    EXPECT_GT(shade[3], shade[4] + 20);
}

// Pixels of `image` that are red (or green) in hue, and the mean row and
// the extent of each.
struct Region {
    double meanRow = 0;
    int count = 0, left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
Region Find(const ZylRenderImage &image, int channel) {
    Region region;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char *p = image.Pixel(x, y);
            const int other = std::max(p[(channel + 1) % 3], p[(channel + 2) % 3]);
            if (p[channel] < 40 || p[channel] < 3 * other) continue;
            region.meanRow += y;
            ++region.count;
            region.left = std::min(region.left, x);
            region.right = std::max(region.right, x);
            region.top = std::min(region.top, y);
            region.bottom = std::max(region.bottom, y);
        }
    if (region.count) region.meanRow /= region.count;
    return region;
}

// A Z-up model, a tall green post with a red cap on its +Z end: with --up z
// it stands upright in every side view, cap on top; with Y up it lies in
// the left and right views.
TEST(UpAxis, ZUpModelStandsUprightInEverySideView) {
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    root->AddChild(OneColourBox({0, 0, 0}, 0.2, 0.2, 1, ExplicitColor(0, 255, 0)));
    root->AddChild(OneColourBox({0, 0, 1.2}, 0.2, 0.2, 0.2, ExplicitColor(255, 0, 0)));
    ZylRenderSettings settings;
    settings.width = 120;
    settings.height = 120;
    for (const ZylRenderView view : {ZylRenderView::Iso, ZylRenderView::Front, ZylRenderView::Back,
                                     ZylRenderView::Left, ZylRenderView::Right}) {
        SCOPED_TRACE(ZylRenderCamera::ViewName(view));
        const ZylRenderImage image = RenderTree(root, view, settings, ZylRenderUp::Z);
        const Region post = Find(image, 1), cap = Find(image, 0);
        ASSERT_GT(post.count, 0);
        ASSERT_GT(cap.count, 0);
        EXPECT_LT(cap.meanRow, post.meanRow);
        EXPECT_GT(post.bottom - post.top, 2 * (post.right - post.left));
        if (view != ZylRenderView::Left && view != ZylRenderView::Right) continue;
        // Y up: seen from the side, the post lies across the picture.
        const ZylRenderImage lying = RenderTree(root, view, settings, ZylRenderUp::Y);
        const Region along = Find(lying, 1);
        ASSERT_GT(along.count, 0);
        EXPECT_GT(along.right - along.left, 2 * (along.bottom - along.top));
    }
    // From the top (down -Z) the cap hides the post.
    const ZylRenderImage top = RenderTree(root, ZylRenderView::Top, settings, ZylRenderUp::Z);
    EXPECT_EQ(0, Find(top, 1).count);
    EXPECT_GT(Find(top, 0).count, 0);
    root->Release();
}

// The default Y up is untouched by the axis option, and Z up is a proper
// turn of every view: its direction and up vector are Y up's turned
// (x, y, z) -> (x, -z, y).
TEST(UpAxis, ZUpViewsAreTheYUpViewsTurned) {
    for (const ZylRenderView view :
         {ZylRenderView::Iso, ZylRenderView::Front, ZylRenderView::Back, ZylRenderView::Left,
          ZylRenderView::Right, ZylRenderView::Top, ZylRenderView::Bottom}) {
        double yDirection[3], yUp[3], zDirection[3], zUp[3];
        ZylRenderCamera::Directions(view, yDirection, yUp);
        ZylRenderCamera::Directions(view, zDirection, zUp, ZylRenderUp::Z);
        const double *pairs[2][2] = {{yDirection, zDirection}, {yUp, zUp}};
        for (const auto &pair : pairs) {
            EXPECT_EQ(pair[0][0], pair[1][0]);
            EXPECT_EQ(-pair[0][2], pair[1][1]);
            EXPECT_EQ(pair[0][1], pair[1][2]);
        }
    }
}

// Pixels neither the background's nor the square's colour (2 levels apart).
int Intermediate(const ZylRenderImage &image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char *p = image.Pixel(x, y);
            const bool white = p[0] >= 253 && p[1] >= 253 && p[2] >= 253;
            const bool red = p[0] >= 253 && p[1] <= 2 && p[2] <= 2;
            if (!white && !red) ++count;
        }
    return count;
}

// A red square turned by 20 degrees on white: one sample per pixel gives
// each pixel one of the two colours; 2 x 2 samples give the edge pixels
// intermediate values, and the inside keeps its colour.
TEST(Supersampling, EdgesGetIntermediateValuesOnlyWhenSampled) {
    Zyl3DBagRep *bag = BagWith(Placement::Rotation(2, kPi / 9));
    bag->AddChild(SharedFaceRep({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3},
                                ExplicitColor(255, 0, 0)));
    ZylRenderSettings settings;
    settings.width = 100;
    settings.height = 100;
    int found[5] = {};
    for (int samples = 1; samples <= 4; ++samples) {
        settings.samples = samples;
        const ZylRenderImage image = RenderTree(bag, ZylRenderView::Front, settings);
        found[samples] = Intermediate(image);
        const unsigned char *centre = image.Pixel(50, 50);
        EXPECT_GE(centre[0], 253);
        EXPECT_LE(centre[1], 2);
    }
    bag->Release();
    EXPECT_EQ(0, found[1]);
    // The four edges, each about 70 pixels long, cross some 280 pixels; most
    // of them are partly covered at every sampling.
    for (int samples = 2; samples <= 4; ++samples) {
        EXPECT_GT(found[samples], 140) << samples;
        EXPECT_LT(found[samples], 800) << samples;
    }
}

// Samples per side: as asked, at most MaxSamples, and fewer when the drawn
// picture would pass MaxSize a side.
TEST(Supersampling, SamplesPerSideStayWithinTheLimits) {
    struct Case {
        int width, height, samples, expected;
    };
    const Case cases[] = {{800, 600, 2, 2},  {800, 600, 1, 1},  {800, 600, 4, 4},
                          {800, 600, 9, 4},  {800, 600, 0, 1},  {3000, 200, 4, 2},
                          {200, 5000, 2, 1}, {8192, 8192, 4, 1}};
    for (const Case &c : cases) {
        ZylRenderSettings settings;
        settings.width = c.width;
        settings.height = c.height;
        settings.samples = c.samples;
        EXPECT_EQ(c.expected, ZylOffscreenRenderer::SamplesPerSide(settings))
            << c.width << "x" << c.height << " " << c.samples;
    }
}

}  // namespace
