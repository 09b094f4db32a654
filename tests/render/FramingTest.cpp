// The framing rule of the standard views: the scene box's projection spans
// the image less 5 % at each end on its limiting side and is centred on the
// other. A box rep's outline is the projection of its own bounding box in
// every standard view, so its drawn pixels show the rule.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"

#include <algorithm>
#include <cmath>

namespace {

struct FramingCase {
    double w, h, d;  // half sizes of the box
    const char *view;
    int width, height;
};

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, BoxProjectionTouchesTheMarginOnItsLimitingSide) {
    const FramingCase c = GetParam();
    std::vector<Point> corners;
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    // Off the origin: the framing centres the box, not the origin.
    Zyl3DBagRep *bag = BagWith(Placement::Translation(7, -3, 2));
    bag->AddChild(BoxRep(c.w, c.h, c.d, corners));
    root->AddChild(bag);
    ZylRenderView view;
    ASSERT_TRUE(ZylRenderCamera::ViewFromName(c.view, view));
    const ZylRenderImage image = RenderTree(root, view, c.width, c.height);
    root->Release();

    const unsigned char white[3] = {255, 255, 255};
    const Mask drawn = DrawnMask(image, white);
    int left = c.width, right = -1, top = c.height, bottom = -1;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (drawn[size_t(y) * size_t(c.width) + size_t(x)]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing drawn";
    // Extent in pixel edges: [left, right + 1).
    const double across = right + 1 - left, upward = bottom + 1 - top;
    const bool wideLimits = across / c.width > upward / c.height;
    const double margin = 0.05 * (wideLimits ? c.width : c.height);
    const double low = wideLimits ? left : top, high = wideLimits ? right + 1 : bottom + 1;
    const double size = wideLimits ? c.width : c.height;
    EXPECT_NEAR(margin, low, 1.0);
    EXPECT_NEAR(size - margin, high, 1.0);
    // Centred both ways.
    EXPECT_NEAR(c.width / 2.0, (left + right + 1) / 2.0, 1.0);
    EXPECT_NEAR(c.height / 2.0, (top + bottom + 1) / 2.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    BoxesAndViews, Framing,
    ::testing::Values(FramingCase{2, 0.5, 1, "front", 200, 150},  // width limits
                      FramingCase{0.5, 2, 1, "front", 200, 150},  // height limits
                      FramingCase{1, 1, 3, "left", 300, 100},     // depth across a wide image
                      FramingCase{1, 0.2, 3, "top", 100, 300},    // depth upward in a tall image
                      FramingCase{1, 1, 1, "iso", 160, 160},      // hexagon in a square
                      FramingCase{3, 1, 1, "iso", 90, 200},       // long box, tall image
                      FramingCase{1, 2, 1, "bottom", 120, 80},
                      FramingCase{2, 1, 0.5, "back", 64, 256}),
    [](const ::testing::TestParamInfo<FramingCase> &info) {
        return std::string(info.param.view) + "_" + std::to_string(info.index);
    });

}  // namespace
