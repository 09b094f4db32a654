// Every corpus file that the import accepts, written as .glb and as .gltf:
// the Khronos validator finds no error and no warning, and the files read
// back draw what `zylvrml info` reports for the same import (its scene
// summary): the surfaces' triangles and area, the line length and segments,
// the points and the bounding box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "GltfReadBack.h"
#include "GltfValidator.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSceneSummary.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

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

std::string OutputName(const std::string &file) {
    std::string name = file.substr(std::string(ZYL_CORPUS_DIR).size() + 1);
    for (char &c : name)
        if (c == '/') c = '_';
    return ScratchDirectory() + "/gltf_corpus_" + name;
}

struct Released {
    void operator()(Zyl3DBagRep *rep) const { rep->Release(); }
};

// glTF figures are in metres, the summary's in scene millimetres.
constexpr double kMetresToScene = 1000.0;

void CompareWithSummary(const ZylSceneSummary &summary, const GltfFigures &found) {
    EXPECT_EQ(summary.triangles, found.triangles);
    const double area = found.area * kMetresToScene * kMetresToScene;
    EXPECT_NEAR(summary.area, area, 1e-5 * summary.area + 1e-9);
    EXPECT_EQ(summary.lineReps, found.segments);
    EXPECT_NEAR(summary.lineLength, found.length * kMetresToScene,
                1e-5 * summary.lineLength + 1e-9);
    EXPECT_EQ(summary.pointReps, found.points);
    EXPECT_EQ(summary.empty, found.empty);
    if (summary.empty || found.empty) return;
    // The solids' meshes lie inside their exact extent, the coarsest (a
    // 16-sided cone) within 2 % of its radius.
    double diagonal = 0;
    for (int k = 0; k < 3; ++k)
        diagonal +=
            (summary.bbox[3 + k] - summary.bbox[k]) * (summary.bbox[3 + k] - summary.bbox[k]);
    diagonal = std::sqrt(diagonal);
    const bool solids = summary.cones + summary.cylinders + summary.spheres > 0;
    const double inside = solids ? 0.02 * diagonal : 0.0, slack = 1e-5 * diagonal + 1e-6;
    for (int k = 0; k < 3; ++k) {
        const double low = found.low[k] * kMetresToScene, high = found.high[k] * kMetresToScene;
        EXPECT_GE(low, summary.bbox[k] - slack) << "axis " << k;
        EXPECT_LE(low, summary.bbox[k] + inside + slack) << "axis " << k;
        EXPECT_LE(high, summary.bbox[3 + k] + slack) << "axis " << k;
        EXPECT_GE(high, summary.bbox[3 + k] - inside - slack) << "axis " << k;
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
        ZylSceneSummary summary;
        ASSERT_TRUE(ZylSummarizeScene(root.get(), summary));
        ZylRep *reps[] = {root.get()};
        for (int binary = 1; binary >= 0; --binary) {
            SCOPED_TRACE(binary ? "glb" : "gltf");
            const std::string out = OutputName(file) + (binary ? ".glb" : ".gltf");
            ASSERT_EQ(0, ZylSaveGltf(reps, 1, ZylUnicodeString(out.c_str()), binary));
            const GltfValidation validation = ValidateGltf(out);
            EXPECT_TRUE(validation.ran) << validation.report;
            EXPECT_EQ(0, validation.errors) << validation.report;
            EXPECT_EQ(0, validation.warnings) << validation.report;
            tinygltf::Model model;
            std::string error;
            ASSERT_TRUE(LoadGltf(out, model, error)) << error;
            CompareWithSummary(summary, MeasureGltf(model));
        }
        ++converted;
    }
    EXPECT_GT(converted, 0);
}

}  // namespace
