// The colour rule: the current Material's colour, transparency and flag as
// bytes, with every component clamped into [0, 1] first.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "QvAttributeConversion.h"
#include "QvMaterial.h"
#include "QvTraversalState.h"
#include "ZylGraphicAttributeSet.h"

namespace {

// These tests pin down how a material's float components become the bytes of currentColor and the
// flag currentTransparent, and how both are then written into an attribute set. Each table case
// fills a fresh material, puts it on a fresh traversal state and runs SetCurrentColor. The two
// globals carry the result from there to ApplyCurrentColor and outlive each test, so each test
// sets them itself before reading them.
struct Rgb {
    float r, g, b;
};

// An empty list resizes the field to zero values, so such a case runs on a truly empty field and
// not on whatever the material was constructed with.
void SetColours(QvMFColor &field, const std::vector<Rgb> &colours) {
    field.resizeValues(static_cast<int>(colours.size()));
    for (size_t i = 0; i < colours.size(); ++i) {
        field.values[i][0] = colours[i].r;
        field.values[i][1] = colours[i].g;
        field.values[i][2] = colours[i].b;
    }
}

void SetFloats(QvMFFloat &field, const std::vector<float> &values) {
    field.resizeValues(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) field.values[i] = values[i];
}

TEST(ColourRule, MaterialValuesBecomeBytes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *name;
        std::vector<Rgb> diffuse, emissive;
        std::vector<float> transparency;
        int index, emissiveFirst;
        unsigned char rgba[4];
        int transparent;
    };
    // Bytes are truncated, not rounded: transparency 0.5 leaves 0.5 * 255 = 127.5, hence 127, and
    // 0.6f gives 101 because 1 - 0.6f falls just below 0.4. Without emissiveFirst, diffuse 0.2 and
    // emissive 0.6 average to 0.4, hence 102. An index past a list takes its first value, yet the
    // flag then stays 0: 0.7 at index 1 gives alpha 76 and no flag.
    const Case cases[] = {
        {"red", {{1, 0, 0}}, {}, {0}, 0, 0, {255, 0, 0, 255}, 0},
        {"dark diffuse averaged",
         {{0.2f, 0.2f, 0.2f}},
         {{0.6f, 0.6f, 0.6f}},
         {0},
         0,
         0,
         {102, 102, 102, 255},
         0},
        {"emissive first",
         {{0.2f, 0.2f, 0.2f}},
         {{0.6f, 0.6f, 0.6f}},
         {0},
         0,
         1,
         {153, 153, 153, 255},
         0},
        {"black emissive not first", {{1, 1, 1}}, {{0, 0, 0}}, {0}, 0, 1, {255, 255, 255, 255}, 0},
        {"transparency 0.6", {{1, 1, 1}}, {}, {0.6f}, 0, 0, {255, 255, 255, 101}, 1},
        {"transparency 0.4", {{1, 1, 1}}, {}, {0.4f}, 0, 0, {255, 255, 255, 153}, 0},
        {"transparency 0.5", {{1, 1, 1}}, {}, {0.5f}, 0, 0, {255, 255, 255, 127}, 1},
        {"index past transparencies", {{1, 0, 0}, {0, 1, 0}}, {}, {0.7f}, 1, 0, {0, 255, 0, 76}, 0},
        {"index past diffuse colours", {{1, 0, 0}, {0, 1, 0}}, {}, {0}, 2, 0, {255, 0, 0, 255}, 0},
        {"empty lists", {}, {}, {}, 0, 0, {204, 204, 204, 255}, 0},
        {"above one saturates", {{1.2f, 2, 0.5f}}, {}, {-0.5f}, 0, 0, {255, 255, 127, 255}, 0},
        {"below zero and NaN", {{-0.5f, nan, 0.5f}}, {}, {nan}, 0, 0, {0, 0, 127, 0}, 0},
        {"transparency above one", {{1, 1, 1}}, {}, {1.5f}, 0, 0, {255, 255, 255, 0}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QvMaterial material;
        SetColours(material.diffuseColor, c.diffuse);
        SetColours(material.emissiveColor, c.emissive);
        SetFloats(material.transparency, c.transparency);
        // Declared after the material whose address its element receives, so the state is
        // destroyed first.
        QvTraversalState state;
        state.addElement(QvStackMaterial, new QvStateElement(&material));
        SetCurrentColor(&state, c.index, c.emissiveFirst);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.rgba[k], currentColor[k]) << k;
        EXPECT_EQ(c.transparent, currentTransparent);
    }
}

TEST(ColourRule, WithoutMaterialTheDefaultGrey) {
    QvTraversalState state;
    // A stale 1 is planted to show that the call resets the flag even when no material is found.
    currentTransparent = 1;
    SetCurrentColor(&state, 3, 1);
    EXPECT_EQ(55, currentColor[0]);
    EXPECT_EQ(55, currentColor[2]);
    EXPECT_EQ(255, currentColor[3]);
    EXPECT_EQ(0, currentTransparent);
}

TEST(ColourRule, ApplyWritesColourFlagAndType) {
    currentColor[0] = 0x12;
    currentColor[1] = 0x34;
    currentColor[2] = 0x56;
    currentColor[3] = 0x78;
    currentTransparent = 1;
    ZylGraphicAttributeSet set;
    ApplyCurrentColor(set, 2);
    EXPECT_EQ(0x12345678u, set.GetColorWord());
    EXPECT_EQ(0xFF0404A0u, set.GetFlags());  // index 255, transparency bit, type 2
    currentTransparent = 0;
    // Reusing the same set shows that the transparency and type bits of the first call are
    // cleared, not merged with the new ones.
    ApplyCurrentColor(set, 7);  // outside 0..3: the type bits are cleared
    EXPECT_EQ(0xFF040400u, set.GetFlags());
}

}  // namespace
