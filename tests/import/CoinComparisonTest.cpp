// The import puts geometry where Coin, an independent VRML 1.0 reader, puts
// it: for a table of small files exercising every grouping and
// transformation node, and for every corpus file Coin accepts. Compared (in
// file units): the cubes' triangle count, area (relative 1e-5) and bounding
// box (1e-5 of its diagonal); the bounding boxes of cones, cylinders and
// spheres within 2 % of their diagonal (Coin tessellates those).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CoinGeometry.h"
#include "ImportTestSupport.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSceneSummary.h"
#include "ZylVrml.h"

namespace {

// The differences found, one line each; empty when the two readers agree.
// With `inlines`, both read the files of the WWWInline nodes.
std::vector<std::string> Compare(const std::string &path, bool inlines = false) {
    std::vector<std::string> differences;
    const CoinGeometry coin = DrawWithCoin(path, inlines);
    if (!coin.read) return {"Coin does not read the file"};
    Zyl3DBagRep *root = nullptr;
    {
        const ScopedInlineSettings settings(inlines ? 1 : 0, "");
        Capture([&] { root = ZylLoadVrml(path.c_str()); });
    }
    if (!root) return {"not imported"};
    ZylSceneSummary ours;
    const bool walked = ZylSummarizeScene(root, ours);
    root->Release();
    if (!walked) return {"too large to walk"};

    if (ours.triangles != coin.cubeTriangles)
        differences.push_back("cube triangles " + std::to_string(ours.triangles) + " vs " +
                              std::to_string(coin.cubeTriangles));
    if (std::fabs(ours.area - coin.cubeArea) > 1e-5 * std::max(coin.cubeArea, 1e-30))
        differences.push_back("cube area " + std::to_string(ours.area) + " vs " +
                              std::to_string(coin.cubeArea));
    struct Kind {
        const char *name;
        const double *ours;
        const CoinBox &coin;
        double tolerance;
    };
    const Kind kinds[] = {{"cube", ours.surfaceBox, coin.cubes, 1e-5},
                          {"cone", ours.coneBox, coin.cones, 0.02},
                          {"cylinder", ours.cylinderBox, coin.cylinders, 0.02},
                          {"sphere", ours.sphereBox, coin.spheres, 0.02}};
    for (const Kind &kind : kinds) {
        const double allowed = kind.tolerance * std::max(kind.coin.Diagonal(), 1e-6);
        for (int i = 0; i < 3; ++i) {
            const double lo = kind.coin.set ? kind.coin.min[i] : 0.0;
            const double hi = kind.coin.set ? kind.coin.max[i] : 0.0;
            if (std::fabs(kind.ours[i] - lo) > allowed ||
                std::fabs(kind.ours[3 + i] - hi) > allowed)
                differences.push_back(std::string(kind.name) + " box axis " + std::to_string(i) +
                                      ": " + std::to_string(kind.ours[i]) + ".." +
                                      std::to_string(kind.ours[3 + i]) + " vs " +
                                      std::to_string(lo) + ".." + std::to_string(hi));
        }
    }
    return differences;
}

std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += line + "\n";
    return text;
}

class CoinComparison : public ::testing::Test {
protected:
    static void TearDownTestSuite() { FinishCoinGeometry(); }
};

TEST_F(CoinComparison, SmallFilesOfEveryGroupingAndTransformation) {
    const char *bodies[] = {
        "Cube { width 2 height 3 depth 4 }",
        "Translation { translation 1 2 3 } Separator { Rotation { rotation 1 2 3 0.8 } "
        "Translation { translation 0 1 0 } Cube { } } Cube { width 0.5 }",
        "Transform { translation 1 0 0 rotation 0 1 0 0.5 scaleFactor 2 1 0.5 "
        "scaleOrientation 1 0 1 0.3 center 0.5 0.5 0 } Cube { }",
        "MatrixTransform { matrix 1 0.2 0 0  0 1 0.3 0  0.1 0 1 0  4 5 6 1 } Cube { }",
        "MatrixTransform { matrix 2 0 0 0  0 2 0 0  0 0 2 0  2 4 6 2 } Cube { } Sphere { }",
        "Rotation { rotation 0.3 -1 2 2.1 } Cube { height 0.2 } Cone { } Cylinder { }",
        "Scale { scaleFactor -1 1 1 } Translation { translation 2 0 0 } Cube { } "
        "Sphere { radius 0.5 }",
        "DEF W Separator { Translation { translation 0 0 1 } Cube { } Cone { } } "
        "Translation { translation 5 0 0 } USE W Rotation { rotation 0 0 1 1.2 } "
        "Scale { scaleFactor 2 2 2 } USE W",
        "Switch { whichChild 1 Cube { } Translation { translation 3 0 0 } Cube { } } Cube { }",
        "Switch { whichChild -3 Cube { } Translation { translation 3 0 0 } Cube { } } Cube { }",
        "Switch { whichChild -1 Cube { } } Cube { depth 5 }",
        "TransformSeparator { Translation { translation 3 0 0 } Cube { } } Cube { } "
        "Translation { translation 0 1 0 } Sphere { radius 0.3 }",
        "Group { Translation { translation 0 0 2 } Cube { } } Cube { width 3 }",
        "WWWAnchor { name \"x\" Translation { translation 1 1 1 } Cube { } } Cube { }",
        "Separator { Translation { translation 1 0 0 } Separator { Rotation { rotation 0 0 1 "
        "0.7 } Separator { Scale { scaleFactor 2 2 2 } Cube { } Cylinder { height 3 } } } }",
        "DEF P Group { Cube { } } Translation { translation 0 4 0 } USE P Separator { "
        "Rotation { rotation 1 0 0 1 } USE P }",
        "LOD { range [ 100 ] Separator { Translation { translation 1 0 0 } Cube { } } "
        "Sphere { radius 9 } }",
        "Cone { bottomRadius 2 height 5 } Translation { translation 0 10 0 } "
        "Sphere { radius 3 } Cylinder { radius 0.5 height 7 }",
    };
    std::string report;
    int index = 0;
    for (const char *body : bodies) {
        const std::vector<std::string> differences = Compare(VrmlScratchFile(
            std::string("Separator { ") + body + " }", "_" + std::to_string(index++)));
        if (!differences.empty()) report += std::string(body) + ":\n" + Joined(differences);
    }
    EXPECT_EQ("", report);
}

// Files of the corpus where the two readers are known to draw differently,
// each with the reason.
const std::map<std::string, std::string> kKnownDifferences = {};

TEST_F(CoinComparison, EveryCorpusFileCoinAccepts) {
    const std::filesystem::path corpus(ZYL_CORPUS_DIR);
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(corpus))
        if (entry.is_regular_file() && entry.path().extension() == ".wrl")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::string report;
    int compared = 0;
    for (const std::string &file : files) {
        if (!DrawWithCoin(file).read) continue;
        const std::string name = std::filesystem::relative(file, corpus).string();
        const std::vector<std::string> differences = Compare(file);
        ++compared;
        const bool known = kKnownDifferences.count(name) != 0;
        if (differences.empty() && known) report += name + ": agrees now, listed as differing\n";
        if (!differences.empty() && !known) report += name + ":\n" + Joined(differences);
    }
    EXPECT_GT(compared, 10);
    EXPECT_EQ("", report);
}

// Worlds of several files, with the inlined files read on both sides.
TEST_F(CoinComparison, WorldsOfSeveralFiles) {
    struct File {
        const char *name, *body;
    };
    const std::vector<std::vector<File>> worlds = {
        {{"top.wrl", "Translation { translation 10 0 0 } Rotation { rotation 0 0 1 0.5 } "
                     "WWWInline { name \"sub/a.wrl\" } Cube { width 0.5 }"},
         {"sub/a.wrl", "Scale { scaleFactor 2 2 2 } WWWInline { name \"../common/b.wrl\" } "
                       "Translation { translation 0 3 0 } Cone { }"},
         {"common/b.wrl", "Translation { translation 0 0 4 } Cube { height 3 } Sphere { }"}},
        {{"top.wrl", "WWWInline { name \"part.wrl\" } Translation { translation 5 0 0 } "
                     "Material { diffuseColor 1 0 0 } WWWInline { name \"part.wrl\" } "
                     "Separator { Rotation { rotation 1 0 0 1.2 } WWWInline { name "
                     "\"part.wrl\" } } Switch { whichChild 0 WWWInline { name \"part.wrl\" } "
                     "} Cylinder { }"},
         {"part.wrl", "Translation { translation 0 2 0 } Cube { depth 3 } "
                      "Material { diffuseColor 0 0 1 }"}},
        {{"a.wrl", "Cube { } Translation { translation 0 0 3 } WWWInline { name \"b.wrl\" }"},
         {"b.wrl", "Translation { translation 3 0 0 } Cube { } WWWInline { name \"a.wrl\" }"}},
    };
    std::string report;
    int index = 0;
    for (const std::vector<File> &files : worlds) {
        const ScratchWorld world("world" + std::to_string(index++));
        for (const File &file : files) world.write(file.name, file.body);
        const std::vector<std::string> differences = Compare(world.path(files.front().name), true);
        if (!differences.empty()) report += files.front().body + (":\n" + Joined(differences));
    }
    EXPECT_EQ("", report);
}

// Every corpus file with a WWWInline that Coin accepts, the inlined files
// read on both sides.
TEST_F(CoinComparison, EveryCorpusFileWithInlines) {
    const std::filesystem::path corpus(ZYL_CORPUS_DIR);
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(corpus))
        if (entry.is_regular_file() && entry.path().extension() == ".wrl" &&
            ReadFile(entry.path().string()).find("WWWInline") != std::string::npos)
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    std::string report;
    int compared = 0;
    for (const std::string &file : files) {
        if (!DrawWithCoin(file, true).read) continue;
        const std::vector<std::string> differences = Compare(file, true);
        ++compared;
        if (!differences.empty())
            report +=
                std::filesystem::relative(file, corpus).string() + ":\n" + Joined(differences);
    }
    EXPECT_GE(compared, 4);
    EXPECT_EQ("", report);
}

}  // namespace
