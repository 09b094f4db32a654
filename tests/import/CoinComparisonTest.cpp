// The import puts geometry where Coin, an independent VRML 1.0 reader, puts
// it: for a table of small files exercising every grouping and
// transformation node and the face, line and point sets, and for every
// corpus file Coin accepts. Compared in world space (file units): the
// triangle count and area (relative 1e-4) of the surfaces (cubes and face
// sets), the segment count and length of the line sets, the point count,
// and the bounding boxes of surfaces and of lines and points (1e-4 of their
// diagonal); those of cones, cylinders and spheres within 2 % (Coin
// tessellates them). The same figures are then asked of every file that
// `zylvrml convert` writes from them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CoinGeometry.h"
#include "CoinReadBack.h"
#include "ImportTestSupport.h"
#include "SceneFigures.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSceneSummary.h"
#include "ZylVrml.h"

namespace {

// What the import made of the file against what Coin draws for it. With
// `inlines`, both read the files of the WWWInline nodes.
std::vector<std::string> Compare(const std::string &path, bool inlines = false) {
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
    return SceneFigureDifferences(SceneFiguresOfSummary(ours), SceneFiguresOfCoin(coin), false);
}

// The file written by `zylvrml convert` from `path`, read by Coin, against
// Coin's reading of `path` with its inlines (the tool follows them, so the
// converted file holds the whole world); Coin must read the converted file
// without a message.
std::vector<std::string> CompareConverted(const std::string &path, const std::string &converted) {
    const CommandRun run = RunTool("convert '" + path + "' '" + converted + "'");
    if (run.status != 0) return {"convert exits with " + std::to_string(run.status)};
    const CoinReadBack readBack = ReadBackWithCoin(converted);
    std::vector<std::string> differences;
    for (const std::string &message : readBack.messages)
        differences.push_back("Coin says: " + message);
    const CoinGeometry again = DrawWithCoin(converted);
    if (!again.read) return {"Coin does not read the converted file"};
    for (const std::string &line : SceneFigureDifferences(
             SceneFiguresOfCoin(again), SceneFiguresOfCoin(DrawWithCoin(path, true)), false))
        differences.push_back(line);
    return differences;
}

std::string Joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += line + "\n";
    return text;
}

class CoinComparison : public ::testing::Test {
protected:
    static void TearDownTestSuite() { FinishCoin(); }
};

TEST_F(CoinComparison, SmallFilesOfEveryGroupingTransformationAndSet) {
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
        // Face sets: convex, concave, non-planar, several faces, a trailing face
        // without -1, mirrored and clockwise.
        "Coordinate3 { point [ 0 0 0, 2 0 0, 2 1 0, 0 1 0, 1 3 1 ] } "
        "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 3, 2, 4, -1 ] }",
        "ShapeHints { faceType UNKNOWN_FACE_TYPE } "
        "Coordinate3 { point [ 0 0 0, 4 0 0, 4 3 0, 2 1 0, 0 3 0 ] } "
        "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, 4, -1 ] }",
        "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0.3, 0 1 0 ] } "
        "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }",
        "ShapeHints { vertexOrdering CLOCKWISE } Scale { scaleFactor 1 -2 1 } "
        "Rotation { rotation 1 1 0 0.6 } Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
        "IndexedFaceSet { coordIndex [ 0, 3, 2, 1, -1 ] }",
        // Line and point sets: polylines, a trailing one, a placed point range.
        "Translation { translation 1 2 3 } Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 1 ] } "
        "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 2, 3, 0 ] }",
        "Rotation { rotation 0 0 1 0.5 } Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 5 5 5 ] } "
        "PointSet { startIndex 1 numPoints 2 } PointSet { }",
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
const std::map<std::string, std::string> kKnownDifferences = {
    {"vrml_1/concave.wrl",
     "an L-shaped polygon whose reflex corner is repeated four times: Coin takes it for convex "
     "and fans it (8 triangles, 4 of them degenerate, overlapping to an area of 4.845); the "
     "import triangulates it (4 triangles, area 1.47, see ConcaveCorpusPolygon)"},
};

// The corpus files Coin reads, by their name below the corpus folder.
std::map<std::string, std::string> CorpusFilesCoinAccepts() {
    std::map<std::string, std::string> files;
    const std::filesystem::path corpus(ZYL_CORPUS_DIR);
    if (!std::filesystem::is_directory(corpus)) return files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(corpus))
        if (entry.is_regular_file() && entry.path().extension() == ".wrl" &&
            DrawWithCoin(entry.path().string()).read)
            files[std::filesystem::relative(entry.path(), corpus).string()] = entry.path().string();
    return files;
}

// The report of a corpus run: the files that differ and are not listed, and
// the listed ones that agree.
std::string
CorpusReport(const std::function<std::vector<std::string>(const std::string &)> &compare,
             int &compared) {
    std::string report;
    compared = 0;
    for (const auto &[name, file] : CorpusFilesCoinAccepts()) {
        const std::vector<std::string> differences = compare(file);
        ++compared;
        const bool known = kKnownDifferences.count(name) != 0;
        if (differences.empty() && known) report += name + ": agrees now, listed as differing\n";
        if (!differences.empty() && !known) report += name + ":\n" + Joined(differences);
    }
    return report;
}

TEST_F(CoinComparison, EveryCorpusFileCoinAccepts) {
    if (!std::filesystem::is_directory(ZYL_CORPUS_DIR)) GTEST_SKIP() << "no corpus";
    int compared = 0;
    EXPECT_EQ("", CorpusReport([](const std::string &file) { return Compare(file); }, compared));
    EXPECT_GT(compared, 10);
}

TEST_F(CoinComparison, ConvertedCorpusFilesReadBackTheSame) {
    if (!std::filesystem::is_directory(ZYL_CORPUS_DIR)) GTEST_SKIP() << "no corpus";
    int compared = 0;
    int index = 0;
    const std::string report = CorpusReport(
        [&](const std::string &file) {
            return CompareConverted(file, ScratchPath("_" + std::to_string(index++) + ".wrl"));
        },
        compared);
    EXPECT_EQ("", report);
    EXPECT_GT(compared, 10);
}

TEST_F(CoinComparison, SmallFilesConvertAndReadBackTheSame) {
    const char *bodies[] = {
        "Cube { width 2 } Translation { translation 4 0 0 } Sphere { } Cone { } Cylinder { }",
        ("ShapeHints { vertexOrdering CLOCKWISE creaseAngle 1 } MaterialBinding { value PER_FACE } "
         "Material { diffuseColor [ 1 0 0, 0 1 0 ] transparency [ 0, 0.6 ] } "
         "Coordinate3 { point [ 0 0 0, 0 1 0, 1 1 0, 1 0 0, 2 0 1 ] } "
         "IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1, 3, 2, 4 ] }"),
        ("Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 1 ] } "
         "IndexedLineSet { coordIndex [ 0, 1, 2, -1, 2, 3 ] } PointSet { startIndex 1 }"),
    };
    std::string report;
    int index = 0;
    for (const char *body : bodies) {
        const std::string file =
            VrmlScratchFile(std::string("Separator { ") + body + " }", "_" + std::to_string(index));
        const std::vector<std::string> differences =
            CompareConverted(file, ScratchPath("_" + std::to_string(index++) + "_converted.wrl"));
        if (!differences.empty()) report += std::string(body) + ":\n" + Joined(differences);
    }
    EXPECT_EQ("", report);
}

// The corpus's concave polygon, an L of two rectangles: 2.85 by 0.35 along
// the bottom and 0.35 by 1.35 up the right side.
TEST_F(CoinComparison, ConcaveCorpusPolygon) {
    const std::string file = std::string(ZYL_CORPUS_DIR) + "/vrml_1/concave.wrl";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus";
    Zyl3DBagRep *root = ZylLoadVrml(file.c_str());
    ASSERT_NE(nullptr, root);
    ZylSceneSummary summary;
    EXPECT_TRUE(ZylSummarizeScene(root, summary));
    root->Release();
    EXPECT_NEAR(2.85 * 0.35 + 0.35 * 1.35, summary.area, 1e-5);
    EXPECT_GE(summary.triangles, 4);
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
    if (!std::filesystem::is_directory(ZYL_CORPUS_DIR)) GTEST_SKIP() << "no corpus";
    std::string report;
    int compared = 0;
    for (const auto &[name, file] : CorpusFilesCoinAccepts()) {
        if (ReadFile(file).find("WWWInline") == std::string::npos) continue;
        const std::vector<std::string> differences = Compare(file, true);
        ++compared;
        if (!differences.empty()) report += name + ":\n" + Joined(differences);
    }
    EXPECT_GE(compared, 4);
    EXPECT_EQ("", report);
}

}  // namespace
