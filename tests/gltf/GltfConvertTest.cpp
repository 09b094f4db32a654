// zylvrml convert to glTF, run as a user runs it: the output format follows
// the extension of OUT; the files pass the Khronos validator and read back
// with the figures `zylvrml info` reports for the same input.

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "CommandRun.h"
#include "GltfReadBack.h"
#include "GltfValidator.h"
#include "PictureFiles.h"
#include "ScratchPath.h"
#include "SharedLevels.h"

namespace {

// The variable is removed from the tool's environment, so a value set in the shell that runs the
// tests cannot change the figures. The arguments go to the command line as they are, which is why
// callers put paths in single quotes.
CommandRun RunTool(const std::string &arguments) {
    return RunCommand("env -u ZylVrmlUnit '" + std::string(ZYL_TOOL_PATH) + "' " + arguments,
                      ScratchPath("_err.txt"));
}

std::string WriteScene(const std::string &body, const std::string &suffix = "") {
    const std::string path = ScratchPath(suffix + ".wrl");
    FILE *file = std::fopen(path.c_str(), "w");
    EXPECT_NE(nullptr, file);
    if (file != nullptr) {
        std::fprintf(file, "#VRML V1.0 ascii\nSeparator { %s }\n", body.c_str());
        std::fclose(file);
    }
    return path;
}

// A number of `info --json`'s object (NaN when missing).
double JsonNumber(const std::string &json, const std::string &key) {
    // The quote before the key keeps "area" from matching the end of a longer name. A missing
    // number becomes NaN, which equals nothing and is near nothing, so the comparison using it
    // fails.
    const std::regex pattern("\"" + key + "\": (-?[0-9.eE+-]+)");
    std::smatch match;
    return std::regex_search(json, match, pattern) ? std::stod(match[1]) : std::nan("");
}

bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Figures in scene units (millimetres): the glTF file is in metres.
constexpr double kScene = 1000.0;

TEST(GltfConvert, GlbAndGltfReadBackAsInfoReports) {
    // Surfaces, lines and points in one scene. The Transform stays in force for what follows it in
    // the Separator, so its rotation and uneven scale apply to each shape, and the second cube is
    // moved within that skewed space.
    const std::string in = WriteScene(
        "Transform { rotation 0 1 0 0.5 scaleFactor 2 1 0.5 scaleOrientation 1 0 1 0.3 } "
        "Cube { } Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
        "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] } IndexedLineSet { coordIndex [ 0, 2, 3 ] } "
        "PointSet { numPoints 3 } Translation { translation 4 0 0 } Cube { width 0.5 }");
    const CommandRun info = RunTool("info --json '" + in + "'");
    ASSERT_EQ(0, info.status) << info.err;
    // The upper-case extension checks that the format is chosen without regard to case.
    for (const char *extension : {".glb", ".gltf", ".GLB"}) {
        SCOPED_TRACE(extension);
        const std::string out = ScratchPath(extension);
        // A file left from an earlier run must not pass for this run's output.
        std::remove(out.c_str());
        const CommandRun run = RunTool("convert '" + in + "' '" + out + "'");
        ASSERT_EQ(0, run.status) << run.err;
        tinygltf::Model model;
        if (!ExpectValidAndLoad(out, model)) return;
        const GltfFigures found = MeasureGltf(model);
        EXPECT_EQ(JsonNumber(info.out, "triangles"), found.triangles);
        const double area = JsonNumber(info.out, "area");
        // Areas grow with the square of the length, so the factor from square metres is 1000 *
        // 1000: 0.000002 becomes 2. The tolerance is relative to the expected area.
        EXPECT_NEAR(area, found.area * kScene * kScene, 1e-5 * area);
        EXPECT_EQ(JsonNumber(info.out, "line_reps"), found.segments);
        const double length = JsonNumber(info.out, "line_length");
        EXPECT_NEAR(length, found.length * kScene, 1e-5 * length);
        EXPECT_EQ(JsonNumber(info.out, "point_reps"), found.points);
        std::smatch box;
        // Groups 1 to 3 are the low corner and 4 to 6 the high one; box[0] is the whole match,
        // hence the indexes 1 + k and 4 + k.
        ASSERT_TRUE(std::regex_search(info.out, box,
                                      std::regex("\"bbox\": \\[([^,]+), ([^,]+), ([^,]+), "
                                                 "([^,]+), ([^,]+), ([^\\]]+)\\]")));
        // 1e-5 of the box's diagonal, as the import's comparison with Coin.
        double diagonal = 0;
        for (int k = 0; k < 3; ++k)
            diagonal += std::pow(std::stod(box[4 + k]) - std::stod(box[1 + k]), 2);
        // Corners at 0 0 0 and 3 4 0 give a diagonal of 5, so every coordinate may be off by
        // 0.00005.
        const double allowed = 1e-5 * std::sqrt(diagonal);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(std::stod(box[1 + k]), found.low[k] * kScene, allowed) << k;
            EXPECT_NEAR(std::stod(box[4 + k]), found.high[k] * kScene, allowed) << k;
        }
    }
}

// A part used three times per level: one mesh for the cube, a node per place
// it is drawn, as info counts them; past the node limit nothing is written.
TEST(GltfConvert, SharedPartIsOneMeshAndTheNodesHaveALimit) {
    const std::string out = ScratchPath(".glb");
    std::remove(out.c_str());
    const std::string five = WriteScene(TripleUseLevels(5));
    const CommandRun info = RunTool("info --json '" + five + "'");
    ASSERT_EQ(0, info.status) << info.err;
    ASSERT_EQ(0, RunTool("convert '" + five + "' '" + out + "'").status);
    tinygltf::Model model;
    if (!ExpectValidAndLoad(out, model)) return;
    EXPECT_EQ(1u, model.meshes.size());
    long cubes = 0;
    // tinygltf gives a node without a mesh the index -1, so nodes that merely group others are not
    // counted as cubes.
    for (const tinygltf::Node &node : model.nodes) cubes += node.mesh >= 0 ? 1 : 0;
    EXPECT_EQ(JsonNumber(info.out, "surfacic_reps"), cubes);
    EXPECT_EQ(JsonNumber(info.out, "triangles"), MeasureGltf(model).triangles);

    const std::string twenty = WriteScene(TripleUseLevels(20), "_20");
    // Two ways past the limit: twenty levels against the limit that applies without an option, and
    // five levels with half the nodes they were just seen to need. An empty limit stands for that
    // half.
    const struct {
        std::string in, options, limit;
    } refused[] = {{twenty, "", "1000000"},
                   {five, "--max-nodes " + std::to_string(model.nodes.size() / 2), ""}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.options);
        // The first conversion succeeded and left its file here; without removing it, the check
        // that nothing was written would fail.
        std::remove(out.c_str());
        const CommandRun run = RunTool("convert " + c.options + " '" + c.in + "' '" + out + "'");
        EXPECT_EQ(1, run.status);
        const std::string limit =
            c.limit.empty() ? std::to_string(model.nodes.size() / 2) : c.limit;
        EXPECT_NE(std::string::npos,
                  run.err.find(out + ": scene too large for binary glTF 2.0: more than " + limit +
                               " nodes (--max-nodes raises the limit), nothing written\n"))
            << run.err;
        EXPECT_FALSE(Exists(out));
    }
    // The five levels refused at half their node count pass at twice that count, so the option
    // moves the limit in both directions.
    EXPECT_EQ(0, RunTool("convert --max-nodes " + std::to_string(2 * model.nodes.size()) + " '" +
                         five + "' '" + out + "'")
                     .status);
}

// An imported Material's transparency is the glTF alpha, 1 - transparency,
// blended whenever it is below 1 (the transparency bit alone would make
// 0.1 and 0.3 opaque and 0.7 and 0.9 half transparent).
TEST(GltfConvert, ImportedTransparencyIsTheAlpha) {
    const double transparencies[] = {0.0, 0.1, 0.3, 0.7, 0.9};
    std::string body;
    // The cubes are placed 3 apart, more than their default width of 2, so they do not touch.
    for (int i = 0; i < 5; ++i)
        body += "Separator { Translation { translation " + std::to_string(3 * i) +
                " 0 0 } Material { diffuseColor 0.2 0.4 0.6 transparency " +
                std::to_string(transparencies[i]) + " } Cube { } }\n";
    const std::string in = WriteScene(body, "_transparency");
    const std::string out = ScratchPath("_transparency.gltf");
    ASSERT_EQ(0, RunTool("convert --quiet '" + in + "' '" + out + "'").status);
    tinygltf::Model model;
    if (!ExpectValidAndLoad(out, model)) return;
    std::vector<std::pair<double, std::string>> found;
    for (const tinygltf::Material &material : model.materials)
        found.emplace_back(material.pbrMetallicRoughness.baseColorFactor.at(3), material.alphaMode);
    // The order of materials in the file is not relied on. Sorting by alpha puts the most
    // transparent first, so found[0] belongs to 0.9, the last entry of transparencies, and the
    // loop below counts that array backwards.
    std::sort(found.begin(), found.end());
    // This has to stop the test when it fails, because the loop reads five entries.
    ASSERT_EQ(5u, found.size());
    for (int i = 0; i < 5; ++i) {
        const double alpha = 1.0 - transparencies[4 - i];
        // An alpha of 0.3 is 76.5 steps of 1/255, so rounding to a byte moves it by half a step
        // whichever way it goes. That uses up the 0.5 / 255 in full, and the extra 1e-6 leaves
        // room for float error.
        SCOPED_TRACE(alpha);
        // The alpha byte holds it to 1/255.
        EXPECT_NEAR(alpha, found[i].first, 0.5 / 255.0 + 1e-6);
        // The comparison with 1.0 is exact, as 1.0 - 0.0 has no rounding.
        EXPECT_EQ(alpha < 1.0 ? "BLEND" : "OPAQUE", found[i].second);
    }
}

TEST(GltfConvert, OtherExtensionsAndUnwritableOutputsFail) {
    const std::string in = WriteScene("Cube { }");
    const std::string unknown = ScratchPath(".obj");
    // The extension is a known one, so this case gets past the choice of format and fails on the
    // folder that does not exist.
    const std::string folderless = ScratchDirectory() + "/no_such_folder/out.glb";
    const struct {
        std::string out;
        std::string message;
    } cases[] = {
        {unknown, "zylvrml convert: " + unknown +
                      ": unknown output format; name the output .wrl (VRML 1.0), .glb (binary "
                      "glTF 2.0) or .gltf (glTF 2.0)"},
        {ScratchPath(""), "unknown output format"},
        {folderless, "zylvrml convert: " + folderless + " could not be written as binary glTF 2.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.out);
        const CommandRun run = RunTool("convert '" + in + "' '" + c.out + "'");
        EXPECT_EQ(1, run.status);
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        EXPECT_FALSE(Exists(c.out));
    }
}

// The tool reads texture files by content unless told to keep the library's
// rule: a PNG named ".png" textures the square, or is refused with a warning.
TEST(GltfConvert, TexturesOptionChoosesTheRule) {
    const std::string png = ScratchPath("_t.png");
    WriteBytes(png, PngBytes(2, 2, 3, Filled(2, 2, {200, 10, 10})));
    const std::string in = WriteScene("Texture2 { filename \"" + png +
                                      "\" } Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
                                      "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] }");
    const std::string out = ScratchPath(".glb");
    // With jpg-names the conversion still succeeds: the square is written without an image, and
    // the warning is the sign of it.
    const struct {
        const char *option;
        size_t images;
        std::string warning;
    } cases[] = {
        {"", 1, ""},
        {"--textures content", 1, ""},
        {"--textures jpg-names", 0,
         in + ":2: warning: texture: cannot use \"" + png +
             "\": only JPEG files (names ending in \"jpg\") are read\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        const CommandRun run =
            RunTool("convert " + std::string(c.option) + " '" + in + "' '" + out + "'");
        ASSERT_EQ(0, run.status) << run.err;
        if (c.warning.empty()) {
            // An empty warning means that no texture warning of any kind may appear.
            EXPECT_EQ(std::string::npos, run.err.find("warning: texture:")) << run.err;
        } else {
            EXPECT_NE(std::string::npos, run.err.find(c.warning)) << run.err;
        }
        tinygltf::Model model;
        ASSERT_TRUE(ExpectValidAndLoad(out, model));
        EXPECT_EQ(c.images, model.images.size());
    }
    const CommandRun wrong = RunTool("convert --textures png '" + in + "' '" + out + "'");
    // A wrong option value ends with status 2, where the conversions refused above end with 1.
    EXPECT_EQ(2, wrong.status);
    EXPECT_NE(std::string::npos,
              wrong.err.find("--textures wants content or jpg-names, not \"png\""))
        << wrong.err;
}

}  // namespace
