// Material nodes, colour inheritance and per-face attribute sets.
#include <gtest/gtest.h>

#include <string>

#include "WriterFixture.h"
#include "ZylGraphicAttributeSet.h"

namespace {

// Index 255 selects the set's own RGB. The alpha byte 77 is neither opaque nor half, so it would
// show in the expected text if it were written; the transparency bit gives 0.5 instead.
ZylGraphicAttributeSet ExplicitColor(unsigned r, unsigned g, unsigned b, bool transparent = false) {
    ZylGraphicAttributeSet set;
    set.SetColorIndex(255);
    set.SetRGBA(r, g, b, 77);
    set.SetTransparent(transparent);
    return set;
}

// One SetColor call and the exact text it must write. When `withSet` is false the call gets a null
// attribute set.
struct ColorCase {
    const char *name;
    unsigned int index;
    int transparent;
    bool withSet;
    int emissive;
    const char *expected;
};

class SetColorTest : public WriterTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SetColorTest, WritesTheMaterial) {
    const ColorCase &c = GetParam();
    // Map entry 3 is blue and the explicit set is orange, so the output shows which source was
    // used.
    colorMap.SetColor(3, 0.0f, 0.0f, 1.0f);
    ZylGraphicAttributeSet set = ExplicitColor(255, 128, 0);
    writer->SetColor(c.index, c.transparent, c.withSet ? &set : nullptr, c.emissive);
    EXPECT_EQ(Take(), c.expected);
}

// Colours from the map are written with a blank after the third number and explicit ones without,
// and the comparison is exact. Explicit green 128 becomes 128/255, printed as 0.501961. Index 255
// without a set names no colour, so no Material is written.
INSTANTIATE_TEST_SUITE_P(
    Colors, SetColorTest,
    ::testing::Values(
        ColorCase{"ExplicitDiffuse", 255, 0, true, 0, "Material {\ndiffuseColor 1 0.501961 0\n}\n"},
        ColorCase{"ExplicitEmissiveTransparent", 255, 1, true, 1,
                  "Material {\nemissiveColor 1 0.501961 0\ntransparency 0.5\n}\n"},
        ColorCase{"MapEntryKeepsTrailingBlank", 3, 0, false, 0,
                  "Material {\ndiffuseColor 0 0 1 \n}\n"},
        // With a set but an index other than 255 the map decides.
        ColorCase{"MapEntryWinsOverSet", 3, 1, true, 1,
                  "Material {\nemissiveColor 0 0 1 \ntransparency 0.5\n}\n"},
        ColorCase{"EdgeColour", 249, 0, false, 0, "Material {\ndiffuseColor 0.1 0.1 0.1 \n}\n"},
        ColorCase{"ExplicitWithoutSet", 255, 1, false, 0, ""}),
    [](const ::testing::TestParamInfo<ColorCase> &info) { return std::string(info.param.name); });

TEST_F(WriterTest, InheritanceSilencesEveryMaterial) {
    ZylGraphicAttributeSet set = ExplicitColor(1, 2, 3);
    // While inheritance is on, direct colours and face colours are both suppressed, but
    // WriteFaceGpAttribute still returns 0, meaning that the face is to be drawn.
    writer->SetInheritanceMode(1);
    EXPECT_EQ(writer->GetInheritanceMode(), 1);
    writer->SetColor(255, 1, &set, 0);
    writer->SetColor(7, 0, nullptr, 1);
    writer->SetSurfacicRepAttrinbute(&set, 1);
    EXPECT_EQ(writer->WriteFaceGpAttribute(), 0);
    EXPECT_EQ(Take(), "");
    // Turning the mode off restores output for later calls; nothing suppressed earlier is written
    // afterwards.
    writer->SetInheritanceMode(0);
    writer->SetColor(1, 0, nullptr, 0);
    EXPECT_EQ(Take(), "Material {\ndiffuseColor 1 1 1 \n}\n");
}

TEST_F(WriterTest, WithoutColorMapOnlyExplicitColoursAreWritten) {
    // A null map leaves an indexed colour with no source, so the call writes nothing. Index 255
    // reads the set and does not need the map.
    writer->colorMap = nullptr;
    writer->SetColor(3, 0, nullptr, 0);
    EXPECT_EQ(Take(), "");
    ZylGraphicAttributeSet set = ExplicitColor(0, 0, 255);
    writer->SetColor(255, 0, &set, 0);
    EXPECT_EQ(Take(), "Material {\ndiffuseColor 0 0 1\n}\n");
}

TEST_F(WriterTest, FaceAttributesAreConsumedInOrder) {
    ZylGraphicAttributeSet faces[3] = {ExplicitColor(255, 0, 0), ExplicitColor(0, 255, 0),
                                       ExplicitColor(0, 0, 255, true)};
    // The hidden face still uses up its turn: its call returns 1 and writes nothing, and the next
    // call moves on to the third face.
    faces[1].SetNoShow(1);
    writer->SetSurfacicRepAttrinbute(faces, 3);
    EXPECT_EQ(writer->WriteFaceGpAttribute(), 0);
    EXPECT_EQ(Take(), "Material {\ndiffuseColor 1 0 0\n}\n");
    EXPECT_EQ(writer->WriteFaceGpAttribute(), 1);
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(writer->WriteFaceGpAttribute(), 0);
    EXPECT_EQ(Take(), "Material {\ndiffuseColor 0 0 1\ntransparency 0.5\n}\n");
    // The call after the last face returns 2 and unbinds the array, which resets the pointer,
    // count and index.
    EXPECT_EQ(writer->WriteFaceGpAttribute(), 2);
    EXPECT_EQ(writer->faceAttributes, nullptr);
    EXPECT_EQ(writer->faceAttributeCount, 0);
    EXPECT_EQ(writer->faceAttributeIndex, 0);
    // Unbound: nothing written, the index still advances.
    EXPECT_EQ(writer->WriteFaceGpAttribute(), 0);
    EXPECT_EQ(writer->faceAttributeIndex, 1);
    EXPECT_EQ(Take(), "");
}

TEST_F(WriterTest, UnbindingStopsFaceMaterials) {
    ZylGraphicAttributeSet face = ExplicitColor(255, 0, 0);
    writer->SetSurfacicRepAttrinbute(&face, 1);
    // Unbound before any face was consumed, so the next call returns 0 as for a writer with no
    // faces, not the 2 that marks an exhausted array.
    writer->UnSetSurfacicRepAttrinbute();
    EXPECT_EQ(writer->WriteFaceGpAttribute(), 0);
    EXPECT_EQ(Take(), "");
}

}  // namespace
