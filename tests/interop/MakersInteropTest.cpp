// Scenes exported by the makers, read back by Coin (an independent VRML 1.0
// reader): the read must succeed without a message, and the triangles, line
// segments, points and cylinders Coin finds must be those that were exported.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "CoinReadBack.h"
#include "ExpectedGeometry.h"
#include "ScratchPath.h"
#include "ZylSampleScene.h"
#include "ZylVrml.h"

namespace {

const ::testing::Environment *const coinEnvironment =
    ::testing::AddGlobalTestEnvironment(new CoinEnvironment);

bool Before(const CoinCylinder &a, const CoinCylinder &b) {
    return std::lexicographical_compare(a.centre, a.centre + 3, b.centre, b.centre + 3);
}

void ExpectSameCylinders(std::vector<CoinCylinder> expected, std::vector<CoinCylinder> found) {
    ASSERT_EQ(expected.size(), found.size());
    std::sort(expected.begin(), expected.end(), Before);
    std::sort(found.begin(), found.end(), Before);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(expected[i].centre[k], found[i].centre[k], 1e-6);
        const double along = expected[i].axis[0] * found[i].axis[0] +
                             expected[i].axis[1] * found[i].axis[1] +
                             expected[i].axis[2] * found[i].axis[2];
        EXPECT_NEAR(1.0, std::fabs(along), 1e-5);
        // Written with six significant digits.
        EXPECT_NEAR(expected[i].radius, found[i].radius, 1e-5 * expected[i].radius);
        EXPECT_NEAR(expected[i].height, found[i].height, 1e-5 * expected[i].height);
    }
}

void ExpectReadBackMatches(const std::string &path, const ExpectedGeometry &expected) {
    const CoinReadBack found = ReadBackWithCoin(path);
    ASSERT_TRUE(found.read) << path;
    for (const std::string &message : found.messages) ADD_FAILURE() << message;
    EXPECT_EQ(expected.triangles, found.triangles);
    EXPECT_EQ(expected.segments, found.segments);
    EXPECT_EQ(expected.points, found.points);
    ExpectSameCylinders(expected.cylinders, found.cylinders);
}

// Exports `reps` with edges, then compares Coin's reading with the reps.
void ExportAndReadBack(const std::string &name, std::vector<ZylRep *> reps, ZylViewer *viewer) {
    unsetenv("ZylVrmlUnit");
    const std::string path = ScratchPath("_" + name + ".wrl");
    ASSERT_EQ(0, ZylSaveVrml(reps.data(), static_cast<int>(reps.size()), viewer,
                             ZylUnicodeString(path.c_str()), 1));
    const ExpectedGeometry expected = CountExported(reps, true);
    EXPECT_GT(expected.triangles + expected.segments + expected.points +
                  static_cast<long>(expected.cylinders.size()),
              0);
    ExpectReadBackMatches(path, expected);
}

TEST(MakersInterop, SampleSceneReadsBackWithItsGeometry) {
    zyl_sample::SampleScene scene;
    zyl_sample::MakeSampleScene(scene);
    ExportAndReadBack("sample", scene.reps, scene.viewer);

    // Its face with one normal for the whole face binds that normal overall.
    const std::string text = ReadFile(ScratchPath("_sample.wrl"));
    const std::size_t overall = text.find("NormalBinding { \n value OVERALL \n}\n");
    ASSERT_NE(overall, std::string::npos);
    EXPECT_NE(text.find("}NormalBinding { \n value DEFAULT \n}\n", overall), std::string::npos);
}

// The example host program itself writes a file that Coin reads.
TEST(MakersInterop, ExampleProgramOutputReadsBack) {
    const std::string path = ScratchPath("_example_program.wrl");
    unsetenv("ZylVrmlUnit");
    const std::string command = std::string(ZYL_EXAMPLE_PROGRAM) + " " + path + " > /dev/null";
    ASSERT_EQ(0, std::system(command.c_str()));
    zyl_sample::SampleScene scene;
    zyl_sample::MakeSampleScene(scene);
    ExpectReadBackMatches(path, CountExported(scene.reps, true));
}

struct FamilyScene {
    const char *name;
    std::function<ZylRep *()> make;
};

Zyl3DBagRep *InBag(std::initializer_list<ZylRep *> children, const Zyl4x4Matrix *matrix = nullptr) {
    Zyl3DBagRep *bag = Zyl3DBagRep::CreateRep();
    if (matrix) bag->SetMatrix(*matrix);
    for (ZylRep *child : children) bag->AddChild(child);
    return bag;
}

// One scene per family of makers, each under a mirroring, translated bag so
// that placement and handedness are checked too.
TEST(MakersInterop, EachMakerFamilyReadsBack) {
    const FamilyScene scenes[] = {
        {"shared_surface", [] { return zyl_sample::MakeBox(); }},
        {"separate_surface", [] { return zyl_sample::MakeInheritingSheet(); }},
        {"custom", [] { return zyl_sample::MakeAnnotations(); }},
        {"wire", [] { return zyl_sample::MakeWireFrame(); }},
        {"cylinders",
         [] {
             return InBag({Zyl3DCylinderRep::CreateRep(ZylMathPointf(0, 0, 0),
                                                       ZylMathPointf(0, 0, 5), 1, nullptr),
                           Zyl3DCylinderRep::CreateRep(ZylMathPointf(1, 2, 3),
                                                       ZylMathPointf(4, -2, 3), 2, nullptr)});
         }},
        {"curve_and_pipe",
         [] {
             const float path[] = {0, 0, 0, 10, 0, 0, 10, 10, 5, 0, 10, 10};
             Zyl3DCurveRep *curve = Zyl3DCurveRep::CreateRep();
             curve->AddGP(new Zyl3DPolylineGP(path, 4));
             Zyl3DCurvedPipeRep *pipe = Zyl3DCurvedPipeRep::CreateRep();
             pipe->AddGP(Zyl3DCurvedPipeGP::CreateAlong(path, 4, 1, 6));
             return InBag({curve, pipe});
         }},
        {"line_and_point",
         [] {
             return InBag({Zyl3DLineRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(3, 4, 5)),
                           Zyl3DPointRep::CreateRep(ZylMathPointf(1, 1, 1), 0)});
         }},
        {"lod_and_lum",
         [] {
             Zyl3DLodRep *lod = Zyl3DLodRep::CreateRep();
             lod->AddLevel(zyl_sample::MakeBox(), 0.1f);
             lod->AddLevel(zyl_sample::MakeWireFrame(), 1.0f);
             ZylLumRep *lum = ZylLumRep::CreateRep();
             lum->AddPendingChild(zyl_sample::MakeAnnotations());
             return InBag({lod, lum});
         }},
    };
    const Zyl4x4Matrix mirror(ZylMathVectorf(0, -1, 0), ZylMathVectorf(1, 0, 0),
                              ZylMathVectorf(0, 0, 1), ZylMathVectorf(5, 10, 15));
    for (const FamilyScene &scene : scenes) {
        SCOPED_TRACE(scene.name);
        ZylRep *content = scene.make();
        content->AddRef();
        Zyl3DBagRep *mirrored = InBag({content}, &mirror);
        ExportAndReadBack(scene.name, {content, mirrored}, nullptr);
        mirrored->Release();
        content->Release();
    }
}

}  // namespace
