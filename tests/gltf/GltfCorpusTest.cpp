// Every corpus file that the import accepts, VRML 1.0 and VRML97, written
// as .glb and as .gltf:
// the Khronos validator finds no error and no warning, and the files read
// back draw what `zylvrml info` reports for the same import (its scene
// summary): the surfaces' triangles and area, the line length and segments,
// the points and the bounding box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "GltfReadBack.h"
#include "GltfValidator.h"
#include "MessageCapture.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSceneSummary.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

namespace {

void FindVrmlFiles(const std::string &dir, std::vector<std::string> &files) {
    DIR *listing = opendir(dir.c_str());
    if (listing == nullptr) return;
    while (dirent *entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        struct stat info;
        if (stat(path.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode))
            FindVrmlFiles(path, files);
        else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wrl") == 0)
            files.push_back(path);
    }
    closedir(listing);
    std::sort(files.begin(), files.end());
}

std::string OutputName(const std::string &file, const std::string &corpus = ZYL_CORPUS_DIR,
                       const std::string &prefix = "gltf_corpus_") {
    std::string name = file.substr(corpus.size() + 1);
    for (char &c : name)
        if (c == '/') c = '_';
    return ScratchDirectory() + "/" + prefix + name;
}

struct Released {
    void operator()(Zyl3DBagRep *rep) const { rep->Release(); }
};

// glTF figures are in metres, the summary's in scene millimetres.
constexpr double kMetresToScene = 1000.0;

double Diagonal(const double box[6]) {
    double sum = 0;
    for (int k = 0; k < 3; ++k) sum += (box[3 + k] - box[k]) * (box[3 + k] - box[k]);
    return std::sqrt(sum);
}

// The box the glTF meshes of one rep class draw (in scene units) against the
// summary's box of that kind (which has some): within `tolerance` of the
// summary box's diagonal.
void CompareBox(const GltfFigures &found, const char *meshName, const double expected[6],
                double tolerance) {
    const auto box = found.boxes.find(meshName);
    ASSERT_NE(found.boxes.end(), box) << meshName << " drawn by no mesh";
    const double allowed = tolerance * std::max(Diagonal(expected), 1e-6);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(expected[k], box->second[k] * kMetresToScene, allowed)
            << meshName << " box " << k;
}

// The same tolerances as the import's comparison with Coin: surfaces exactly
// (area relative 1e-5, box 1e-5 of its diagonal), the tessellated solids'
// boxes within 2 % of their diagonal.
void CompareWithSummary(const ZylSceneSummary &summary, const GltfFigures &found) {
    EXPECT_EQ(summary.triangles, found.triangles);
    EXPECT_EQ(0, found.woundAgainstNormals) << "triangles wound against their normals";
    const double area = found.area * kMetresToScene * kMetresToScene;
    EXPECT_NEAR(summary.area, area, 1e-5 * summary.area + 1e-9);
    EXPECT_EQ(summary.lineReps, found.segments);
    EXPECT_NEAR(summary.lineLength, found.length * kMetresToScene,
                1e-5 * summary.lineLength + 1e-9);
    EXPECT_EQ(summary.pointReps, found.points);
    EXPECT_EQ(summary.empty, found.empty);
    if (summary.surfacicReps > 0) CompareBox(found, "surface", summary.surfaceBox, 1e-5);
    if (summary.cones > 0) CompareBox(found, "cone", summary.coneBox, 0.02);
    if (summary.cylinders > 0) CompareBox(found, "cylinder", summary.cylinderBox, 0.02);
    if (summary.spheres > 0) CompareBox(found, "sphere", summary.sphereBox, 0.02);
    if (summary.empty || found.empty) return;
    const bool solids = summary.cones + summary.cylinders + summary.spheres > 0;
    const double allowed = (solids ? 0.02 : 1e-5) * Diagonal(summary.bbox) + 1e-6;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(summary.bbox[k], found.low[k] * kMetresToScene, allowed) << "axis " << k;
        EXPECT_NEAR(summary.bbox[3 + k], found.high[k] * kMetresToScene, allowed) << "axis " << k;
    }
}

// Converts one imported scene both ways and checks each file.
void ConvertAndCompare(Zyl3DBagRep *root, const std::string &outputBase) {
    ZylSceneSummary summary;
    ASSERT_TRUE(ZylSummarizeScene(root, summary));
    ZylRep *reps[] = {root};
    for (int binary = 1; binary >= 0; --binary) {
        SCOPED_TRACE(binary ? "glb" : "gltf");
        const std::string out = outputBase + (binary ? ".glb" : ".gltf");
        ASSERT_EQ(0, ZylSaveGltf(reps, 1, ZylUnicodeString(out.c_str()), binary));
        tinygltf::Model model;
        if (!ExpectValidAndLoad(out, model)) return;
        CompareWithSummary(summary, MeasureGltf(model));
    }
}

TEST(GltfCorpus, EveryImportedFileConvertsToValidGltf) {
    unsetenv("ZylVrmlUnit");
    std::vector<std::string> files;
    FindVrmlFiles(ZYL_CORPUS_DIR, files);
    ASSERT_FALSE(files.empty()) << "no corpus under " << ZYL_CORPUS_DIR;
    int converted = 0;
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<Zyl3DBagRep, Released> root(ZylLoadVrml(file.c_str()));
        if (!root) continue;  // refused by the import: nothing to convert
        ConvertAndCompare(root.get(), OutputName(file));
        ++converted;
    }
    EXPECT_GT(converted, 0);
}

// The same for the VRML97 corpus, its inlines followed, in four shards
// (every fourth file) so that each stays well within a test's time.
class GltfCorpus97 : public ::testing::TestWithParam<int> {};

TEST_P(GltfCorpus97, EveryImportedFileConvertsToValidGltf) {
    unsetenv("ZylVrmlUnit");
    std::vector<std::string> files;
    FindVrmlFiles(ZYL_CORPUS97_DIR, files);
    if (files.empty()) GTEST_SKIP() << "no VRML97 corpus under " << ZYL_CORPUS97_DIR;
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    int converted = 0;
    for (size_t i = static_cast<size_t>(GetParam()); i < files.size(); i += 4) {
        const std::string &file = files[i];
        SCOPED_TRACE(file);
        MessageCapture messages;
        ZylVrmlImportResult imported = ZylImportVrml(file, options);
        if (imported.status != ZylVrmlImportStatus::Imported) continue;
        std::unique_ptr<Zyl3DBagRep, Released> root(imported.TakeRoot());
        ConvertAndCompare(root.get(), OutputName(file, ZYL_CORPUS97_DIR, "gltf_corpus97_"));
        ++converted;
    }
    EXPECT_GT(converted, 25);
}

INSTANTIATE_TEST_SUITE_P(Shards, GltfCorpus97, ::testing::Range(0, 4));

}  // namespace

namespace {

// Small files whose transformations glTF cannot hold on one node (shears,
// flattening scales, mirrors), with every primitive.
TEST(GltfCorpus, TransformedPrimitivesConvertAsImported) {
    unsetenv("ZylVrmlUnit");
    const char *bodies[] = {
        "Transform { translation 1 0 0 rotation 0 1 0 0.5 scaleFactor 2 1 0.5 "
        "scaleOrientation 1 0 1 0.3 center 0.5 0.5 0 } Cube { } Cone { } Sphere { } Cylinder { }",
        "MatrixTransform { matrix 1 0.2 0 0  0 1 0.3 0  0.1 0 1 0  4 5 6 1 } Cube { } Cylinder { }",
        "Scale { scaleFactor -1 1 1 } Translation { translation 2 0 0 } Cube { } Cone { }",
        "Scale { scaleFactor 1 0 1 } Cube { } Sphere { }",
        // Mirrors and shears at once (determinant below 0, columns not orthogonal).
        "MatrixTransform { matrix -1 0.4 0 0  0 1 0.3 0  0.2 0 1 0  1 2 3 1 } Cube { } "
        "Cylinder { } Cone { } Sphere { } "
        "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] } IndexedFaceSet { coordIndex [ 0, 1, 2 ] }",
        "DEF W Separator { Rotation { rotation 0.3 -1 2 2.1 } Cube { height 0.2 } Cone { } } "
        "Translation { translation 5 0 0 } USE W Scale { scaleFactor 2 3 1 } USE W",
        "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } IndexedLineSet { coordIndex [ 0, 1, "
        "2, 3, -1 ] } PointSet { numPoints 3 } Translation { translation 0 0 2 } "
        "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] }",
    };
    int index = 0;
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        const std::string base =
            OutputName(std::string(ZYL_CORPUS_DIR) + "/transformed_" + std::to_string(index++));
        const std::string path = base + ".wrl";
        FILE *file = std::fopen(path.c_str(), "w");
        ASSERT_NE(nullptr, file);
        std::fprintf(file, "#VRML V1.0 ascii\nSeparator { %s }\n", body);
        std::fclose(file);
        std::unique_ptr<Zyl3DBagRep, Released> root(ZylLoadVrml(path.c_str()));
        ASSERT_TRUE(root);
        ConvertAndCompare(root.get(), base);
    }
}

}  // namespace
