// The export of an imported scene (what `convert` writes): the same bytes
// whatever addresses the reps live at, no unit scale that the root's scale
// undoes, and the same figures when read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSaveImportedVrml.h"
#include "ZylSceneSummary.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

namespace {

// Releases an imported root.
struct Root {
    explicit Root(ZylVrmlImportResult &result) : bag(result.TakeRoot()) {}
    ~Root() {
        if (bag) bag->Release();
    }
    Root(const Root &) = delete;
    Root &operator=(const Root &) = delete;
    Zyl3DBagRep *bag;
};

ZylSceneSummary Figures(Zyl3DBagRep *root) {
    ZylSceneSummary summary;
    EXPECT_TRUE(ZylSummarizeScene(root, summary));
    return summary;
}

// The text the writer gives a uniform scale.
std::string ScaleBlock(const std::string &s) {
    return "\nMatrixTransform { matrix\n " + s + " 0 0 0\n0 " + s + " 0 0\n 0 0 " + s +
           " 0\n 0 0 0 1\n}\n";
}

const char kHeader[] = "#VRML V1.0 ascii\nSeparator{\n";

// Corpus files with shared parts (DEF/USE), of both formats.
const char *const kFiles[] = {
    ZYL_CORPUS_DIR "/lights_materials/vrml_1/materials.wrl",
    ZYL_CORPUS_DIR "/vrml_engine_doc_simple_examples/material_state.wrl",
    ZYL_CORPUS97_DIR "/vrml_2/cones.wrl",
};

TEST(ImportedSceneOutput, SameBytesOnEveryRunNoCancellingScalesSameFigures) {
    const ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    for (const char *file : kFiles) {
        SCOPED_TRACE(file);
        ZylVrmlImportResult first = ZylImportVrml(file, options);
        ZylVrmlImportResult second = ZylImportVrml(file, options);
        const Root one(first), two(second);
        ASSERT_NE(one.bag, nullptr);
        ASSERT_NE(two.bag, nullptr);
        // Two imports: the same scene in reps at other addresses.
        const std::string pathOne = ScratchPath("_one.wrl"), pathTwo = ScratchPath("_two.wrl"),
                          pathHost = ScratchPath("_host.wrl");
        ASSERT_EQ(0, ZylSaveImportedVrml(one.bag, ZylUnicodeString(pathOne.c_str())));
        ASSERT_EQ(0, ZylSaveImportedVrml(two.bag, ZylUnicodeString(pathTwo.c_str())));
        const std::string text = ReadFile(pathOne);
        EXPECT_EQ(text, ReadFile(pathTwo));
        EXPECT_NE(text.find("DEF _0x1 \n"), std::string::npos);

        // The host's export of the same root: the unit transform and the
        // root's scale, and otherwise the very same bytes.
        ZylRep *reps[] = {one.bag};
        ASSERT_EQ(0, ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(pathHost.c_str()), 0));
        const std::string host = ReadFile(pathHost);
        const std::string framed =
            std::string(kHeader) + ScaleBlock("0.001") + "Separator {\n" + ScaleBlock("1000");
        ASSERT_EQ(0u, host.find(framed)) << host.substr(0, 200);
        ASSERT_EQ(0u, text.find(std::string(kHeader) + "Separator {\n"));
        EXPECT_EQ(host.substr(framed.size()), text.substr(sizeof kHeader - 1 + 12));
        EXPECT_EQ(std::string::npos, text.find(ScaleBlock("0.001")));

        // Read back, the converted file draws what the input drew.
        ZylVrmlImportResult back = ZylImportVrml(pathOne, options);
        const Root again(back);
        ASSERT_NE(again.bag, nullptr);
        const ZylSceneSummary input = Figures(one.bag), output = Figures(again.bag);
        EXPECT_EQ(input.triangles, output.triangles);
        // Figures agree to the precision the writer prints them in.
        EXPECT_NEAR(input.area, output.area, 1e-5 * input.area);
        EXPECT_EQ(input.cones, output.cones);
        EXPECT_EQ(input.cylinders, output.cylinders);
        EXPECT_EQ(input.spheres, output.spheres);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(input.bbox[i], output.bbox[i], 1e-5 * (1 + std::fabs(input.bbox[i]))) << i;
    }
}

// A root whose scale the unit transform does not undo keeps both.
TEST(ImportedSceneOutput, ScalesThatDoNotCancelAreKept) {
    Zyl3DBagRep *root = Zyl3DBagRep::CreateRep();
    root->SetMatrix(Zyl4x4Matrix(ZylMathVectorf(500, 0, 0), ZylMathVectorf(0, 500, 0),
                                 ZylMathVectorf(0, 0, 500), ZylMathVectorf(0, 0, 0)));
    const std::string path = ScratchPath();
    ASSERT_EQ(0, ZylSaveImportedVrml(root, ZylUnicodeString(path.c_str())));
    EXPECT_EQ(std::string(kHeader) + ScaleBlock("0.001") + "Separator {\n" + ScaleBlock("500") +
                  "}\n\n}\n",
              ReadFile(path));
    root->Release();
}

}  // namespace
