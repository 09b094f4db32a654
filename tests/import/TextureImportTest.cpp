// Textures of the shapes under a Texture2: inline pixels, JPEG file names
// (the "jpg" suffix rule, the name as written, then beside the imported
// file), wrap modes, unreadable files, and which shapes take a texture.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportTestSupport.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylGraphicMaterial.h"
#include "ZylMappingOperator.h"
#include "ZylSceneSummary.h"
#include "ZylTexturePixelImage.h"
#include "ZylVrml.h"

namespace {

// The checker picture of the demo sample: a 16 x 16 colour JPEG.
const std::string kChecker = std::string(ZYL_SOURCE_DIR) + "/examples/sample/checker.jpg";

// Runs the scope in another working directory.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path &folder)
        : _saved(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(_saved); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory &) = delete;
    ScopedWorkingDirectory &operator=(const ScopedWorkingDirectory &) = delete;

private:
    std::filesystem::path _saved;
};

// The material of the one surfacic rep a scene holds (null when it has none).
const ZylGraphicMaterial *SurfaceMaterial(const ImportedScene &scene) {
    const std::vector<DrawnRep> reps = DrawnReps(scene.root(), "ZylSurfacicRep");
    EXPECT_EQ(1u, reps.size());
    return reps.size() == 1 ? reps[0].rep->GetGraphicMaterial() : nullptr;
}

std::string TexturedSquare(const std::string &texture) {
    return "Separator { " + texture +
           " Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
           "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] } }";
}

// A copy of the checker under `name` in the scratch folder; its full path.
std::string CheckerCopy(const std::string &name) {
    const std::string path = ScratchDirectory() + "/" + name;
    std::filesystem::copy_file(kChecker, path, std::filesystem::copy_options::overwrite_existing);
    return path;
}

TEST(TextureImport, InlinePixelsAndWrapModes) {
    ImportedScene scene(
        TexturedSquare("Texture2 { image 2 1 3 0xFF0000 0x00FF80 wrapS CLAMP filename "
                       "\"missing.jpg\" }"));
    const ZylGraphicMaterial *material = SurfaceMaterial(scene);
    ASSERT_NE(nullptr, material);
    const ZylTexturePixelImage *texture = material->GetTextureImage();
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(2, texture->GetWidth());
    EXPECT_EQ(1, texture->GetHeight());
    EXPECT_EQ(2, texture->GetFormat());
    const unsigned char *pixels = texture->GetPixelImage()->GetPixels();
    EXPECT_EQ((std::vector<unsigned char>{0xFF, 0, 0, 0, 0xFF, 0x80}),
              std::vector<unsigned char>(pixels, pixels + 6));
    EXPECT_EQ(0, material->GetTextureWrapping(0));
    EXPECT_EQ(1, material->GetTextureWrapping(1));
    EXPECT_NE(nullptr, material->GetMappingOperator());
    EXPECT_EQ(1, material->GetMaterialPropertiesActivation());

    ImportedScene grey(TexturedSquare("Texture2 { image 1 1 1 0x80 wrapT CLAMP }"));
    material = SurfaceMaterial(grey);
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(0, material->GetTextureImage()->GetFormat());
    EXPECT_EQ(1, material->GetTextureWrapping(0));
    EXPECT_EQ(0, material->GetTextureWrapping(1));
}

TEST(TextureImport, FileNamesEndingInJpgAreRead) {
    const std::string base = ScratchPath("");
    const struct {
        std::string file;  // written in the scratch folder, named by its full path
        bool textured;
    } cases[] = {
        {"wood.jpg", true},
        {"wood.JPG", false},
        {"wood.jpeg", false},
        {"jp", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path =
            CheckerCopy(std::filesystem::path(base).filename().string() + "_" + c.file);
        ImportedScene scene(TexturedSquare("Texture2 { filename \"" + path + "\" }"));
        const ZylGraphicMaterial *material = SurfaceMaterial(scene);
        EXPECT_EQ(c.textured, material != nullptr);
        if (!material) continue;
        EXPECT_EQ(16, material->GetTextureImage()->GetWidth());
        EXPECT_EQ(2, material->GetTextureImage()->GetFormat());
    }
}

TEST(TextureImport, RelativeNamesAreFoundBesideTheImportedFile) {
    const std::string name = std::filesystem::path(ScratchPath("_checker.jpg")).filename().string();
    CheckerCopy(name);
    const std::string file =
        VrmlScratchFile(TexturedSquare("Texture2 { filename \"" + name + "\" }"));
    // Run from elsewhere: the name as written finds nothing there.
    ScopedWorkingDirectory elsewhere("/");
    Zyl3DBagRep *root = ZylLoadVrml(file.c_str());
    ASSERT_NE(nullptr, root);
    ZylSceneSummary summary;
    EXPECT_TRUE(ZylSummarizeScene(root, summary));
    EXPECT_EQ(1, summary.texturedReps);
    root->Release();

    // An absolute name is not looked for elsewhere.
    const std::string absent =
        VrmlScratchFile(TexturedSquare("Texture2 { filename \"/" + name + "\" }"), "_absolute");
    root = ZylLoadVrml(absent.c_str());
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(ZylSummarizeScene(root, summary));
    EXPECT_EQ(0, summary.texturedReps);
    root->Release();
}

// The textured reps of an import run from `folder`.
long long TexturedRepsFrom(const std::filesystem::path &folder, const std::string &file) {
    ScopedWorkingDirectory there(folder);
    Zyl3DBagRep *root = ZylLoadVrml(file.c_str());
    if (!root) return -1;
    ZylSceneSummary summary;
    EXPECT_TRUE(ZylSummarizeScene(root, summary));
    root->Release();
    return summary.texturedReps;
}

// The demo sample names its texture beside it (one textured box); the corpus
// file names its bricks relative to its own folder, and they cover a cone, a
// cube, a cylinder, a sphere and two face sets up to an empty Texture2.
TEST(TextureImport, FilesKeepTheirTexturesWhereverTheyAreImportedFrom) {
    const struct {
        std::string file;
        long long texturedReps;
    } cases[] = {
        {std::string(ZYL_SOURCE_DIR) + "/examples/sample/sample.wrl", 1},
        {std::string(ZYL_CORPUS_DIR) + "/lights_materials/vrml_1/materials.wrl", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        if (!std::filesystem::exists(c.file)) continue;  // the corpus is optional
        const std::filesystem::path own = std::filesystem::path(c.file).parent_path();
        EXPECT_EQ(c.texturedReps, TexturedRepsFrom(own, c.file));
        EXPECT_EQ(c.texturedReps, TexturedRepsFrom("/", c.file));
    }
}

TEST(TextureImport, UnreadablePicturesGiveNoTexture) {
    std::ifstream checker(kChecker, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(checker)),
                            std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    const struct {
        const char *name;
        std::string content;
    } cases[] = {
        {"not a JPEG", "#VRML V1.0 ascii\n"},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"empty", ""},
        {"the start marker then noise", bytes.substr(0, 2) + std::string(300, '\x5a')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ScratchPath(std::string("_") + c.name + ".jpg");
        std::ofstream(path, std::ios::binary) << c.content;
        ImportedScene scene(TexturedSquare("Texture2 { filename \"" + path + "\" }"));
        EXPECT_EQ(nullptr, SurfaceMaterial(scene));
    }
}

TEST(TextureImport, SolidsAndFaceSetsAreTexturedLinesAndPointsAreNot) {
    ImportedScene scene("Separator { Texture2 { image 1 1 3 0xFF0000 } Cube { } Cone { } "
                        "Cylinder { } Sphere { } Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] } "
                        "IndexedFaceSet { coordIndex [ 0, 1, 2 ] } "
                        "IndexedLineSet { coordIndex [ 0, 1 ] } PointSet { } }");
    ZylSceneSummary summary;
    ASSERT_TRUE(ZylSummarizeScene(scene.root(), summary));
    EXPECT_EQ(5, summary.texturedReps);
    EXPECT_EQ(1, summary.lineReps);
    EXPECT_EQ(3, summary.pointReps);
}

}  // namespace
