// The VRML97 import's own rules, beyond the geometry Coin draws: the
// dispatch and the result, the colours of shapes, lines and points, what is
// skipped and the camera, inlines of either format and their guards, shared
// nodes against the rep limit, and values out of range.

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "MessageCapture.h"
#include "ScratchPath.h"
#include "Vrml97Figures.h"
#include "Zyl3DLineRep.h"
#include "ZylRepWalk.h"
#include "ZylSceneSummary.h"
#include "ZylSurfacicRep.h"
#include "ZylVrml.h"

namespace {

using Rgba = std::tuple<unsigned, unsigned, unsigned, unsigned>;

Rgba ColourOf(const ZylGraphicAttributeSet &set) {
    return Rgba{set.GetRed(), set.GetGreen(), set.GetBlue(), set.GetAlpha()};
}

// The colours drawn: of the surfaces' faces, and of the lines and points.
struct DrawnColours : ZylRepVisitor {
    std::set<Rgba> surfaces, wires;
    bool Visit(const ZylRep &rep, const Zyl4x4Matrix &, int) override {
        if (const auto *surface = dynamic_cast<const ZylSurfacicRep *>(&rep)) {
            for (int i = 0; i < surface->GetFaceCount(); ++i)
                surfaces.insert(ColourOf(surface->GetFaceAttributeSet(i)));
        } else if (dynamic_cast<const Zyl3DLineRep *>(&rep) ||
                   dynamic_cast<const Zyl3DPointRep *>(&rep)) {
            wires.insert(ColourOf(rep.GetGraphicAttributeSet()));
        }
        return true;
    }
};

// Writes the file `name` (with its folders) under `folder`.
void WriteInFolder(const std::string &folder, const std::string &name, const std::string &text) {
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + name).parent_path());
    std::ofstream(folder + "/" + name) << text;
}

// An import of a VRML97 body, its messages captured.
struct Imported {
    ZylVrmlImportResult result;
    std::string messages;
};

Imported Import(const std::string &body, ZylVrmlImportOptions options = ComparisonOptions()) {
    const std::string path = Vrml97ScratchFile(body);
    MessageCapture capture;
    Imported imported{ZylImportVrml(path, options), ""};
    imported.messages = capture.take();
    return imported;
}

ZylSceneSummary Summary(const ZylVrmlImportResult &result) {
    ZylSceneSummary summary;
    EXPECT_TRUE(result.Root() && ZylSummarizeScene(result.Root(), summary));
    return summary;
}

const char kSquare[] = "coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0, 2 0 0 ] } "
                       "coordIndex [ 0 1 2 3 -1, 1 4 2 -1 ]";

TEST(Vrml97Import, TheFormatDecidesTheReader) {
    const Imported vrml97 = Import("Shape { geometry Box { } }");
    EXPECT_EQ(vrml97.result.status, ZylVrmlImportStatus::Imported);
    EXPECT_EQ(vrml97.result.format, "VRML97");
    EXPECT_EQ(Summary(vrml97.result).triangles, 12);

    // The platform's entry point, over the same import.
    Zyl3DBagRep *loaded = ZylLoadVrml(Vrml97ScratchFile("Shape { geometry Sphere { } }").c_str());
    ASSERT_NE(loaded, nullptr);
    ZylSceneSummary loadedSummary;
    EXPECT_TRUE(ZylSummarizeScene(loaded, loadedSummary));
    EXPECT_EQ(loadedSummary.spheres, 1);
    loaded->Release();

    const std::string vrml1 = ScratchPath("_1.wrl");
    std::ofstream(vrml1) << "#VRML V1.0 ascii\nSeparator { Cube { } }\n";
    const ZylVrmlImportResult one = ZylImportVrml(vrml1, ComparisonOptions());
    EXPECT_EQ(one.format, "VRML 1.0");
    EXPECT_EQ(Summary(one).triangles, 12);

    // gzip-compressed, from the file system and from a host's reader.
    const std::string packed = ScratchPath(".wrl.gz");
    gzFile out = gzopen(packed.c_str(), "wb");
    const std::string text = "#VRML V2.0 utf8\nShape { geometry Box { size 1 2 3 } }\n";
    gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
    gzclose(out);
    ZylVrmlImportOptions options = ComparisonOptions();
    const ZylVrmlImportResult fromFile = ZylImportVrml(packed, options);
    EXPECT_EQ(fromFile.format, "VRML97");
    EXPECT_DOUBLE_EQ(Summary(fromFile).area, 22.0);
    const std::string bytes = ReadFile(packed);
    options.readFile = [&](const std::string &path, std::string &content, std::string &reason) {
        if (path != "world.wrl") {
            reason = "No such file or directory";
            return false;
        }
        content = bytes;
        return true;
    };
    const ZylVrmlImportResult fromReader = ZylImportVrml("world.wrl", options);
    EXPECT_EQ(fromReader.status, ZylVrmlImportStatus::Imported);
    EXPECT_DOUBLE_EQ(Summary(fromReader).area, 22.0);

    const Imported broken = Import("Shape { geometry Box { size 1 2 } ");
    EXPECT_EQ(broken.result.status, ZylVrmlImportStatus::ReadFailed);
    EXPECT_NE(broken.messages.find("VRML read error"), std::string::npos) << broken.messages;
}

TEST(Vrml97Import, ColoursOfShapesLinesAndPoints) {
    const Rgba white{255, 255, 255, 255};
    const struct {
        std::string body;
        std::set<Rgba> surfaces, wires;
    } cases[] = {
        {"Shape { geometry Box { } }", {white}, {}},
        {"Shape { appearance Appearance { } geometry Box { } }", {white}, {}},
        {"Shape { appearance Appearance { material Material { diffuseColor 0.2 0.4 0.6 "
         "emissiveColor 0.2 0 0 transparency 0.6 } } geometry Box { } }",
         {Rgba{102, 102, 153, 101}},
         {}},
        {std::string("Shape { geometry IndexedFaceSet { colorPerVertex FALSE color Color { "
                     "color [ 1 0 0, 0 1 0 ] } ") +
             kSquare + " } }",
         {Rgba{255, 0, 0, 255}, Rgba{0, 255, 0, 255}},
         {}},
        {std::string("Shape { geometry IndexedFaceSet { colorPerVertex FALSE colorIndex [ 1 1 ] "
                     "color Color { color [ 1 0 0, 0 0 1 ] } ") +
             kSquare + " } }",
         {Rgba{0, 0, 255, 255}},
         {}},
        // Per vertex: the mean of the corners (colorIndex by corner position).
        {std::string("Shape { geometry IndexedFaceSet { colorIndex [ 0 0 1 1 -1, 1 1 1 -1 ] "
                     "color Color { color [ 1 0 0, 0 0 1 ] } ") +
             kSquare + " } }",
         {Rgba{127, 0, 127, 255}, Rgba{0, 0, 255, 255}},
         {}},
        {"Shape { appearance Appearance { material Material { diffuseColor 1 0 0 emissiveColor 0 "
         "0.2 0.4 } } geometry IndexedLineSet { coord Coordinate { point [ 0 0 0, 1 0 0 ] } "
         "coordIndex [ 0 1 ] } }",
         {},
         {Rgba{0, 51, 102, 255}}},
        {"Shape { geometry IndexedLineSet { colorPerVertex FALSE color Color { color [ 0 1 0, 1 1 "
         "0 ] } coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] } coordIndex [ 0 1 -1 1 2 ] } }",
         {},
         {Rgba{0, 255, 0, 255}, Rgba{255, 255, 0, 255}}},
        {"Shape { geometry PointSet { color Color { color [ 0 0 1 ] } coord Coordinate { point "
         "[ 0 0 0 ] } } }",
         {},
         {Rgba{0, 0, 255, 255}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        const Imported imported = Import(c.body);
        ASSERT_TRUE(imported.result.Root());
        DrawnColours colours;
        ZylWalkRepTree(imported.result.Root(), colours);
        EXPECT_EQ(colours.surfaces, c.surfaces);
        EXPECT_EQ(colours.wires, c.wires);
    }
}

TEST(Vrml97Import, WhatDrawsNothingIsCountedAndTheFirstViewpointIsTheCamera) {
    ZylVrmlImportOptions options = ComparisonOptions();
    options.unitScale = 10.0f;
    const Imported imported = Import(
        "WorldInfo { } NavigationInfo { } Background { } Fog { } DirectionalLight { } "
        "Transform { translation 1 2 3 children [ Viewpoint { position 0 0 5 orientation 0 1 0 "
        "0.5 fieldOfView 0.9 } PointLight { } TimeSensor { } ] } Viewpoint { } "
        "Shape { geometry Text { string \"x\" } } DEF T TouchSensor { } "
        "PositionInterpolator { } Script { } Shape { geometry Box { } }",
        options);
    const std::map<std::string, long> expected = {
        {"Background", 1}, {"DirectionalLight", 1},     {"Fog", 1},       {"NavigationInfo", 1},
        {"PointLight", 1}, {"PositionInterpolator", 1}, {"Script", 1},    {"Text", 1},
        {"TimeSensor", 1}, {"TouchSensor", 1},          {"Viewpoint", 2}, {"WorldInfo", 1}};
    EXPECT_EQ(imported.result.skipped, expected);
    EXPECT_EQ(Summary(imported.result).triangles, 12);
    ASSERT_TRUE(imported.result.hasCamera);
    const ZylVrmlCamera &camera = imported.result.camera;
    EXPECT_TRUE(camera.perspective);
    EXPECT_FLOAT_EQ(camera.position[2], 5.0f);
    EXPECT_FLOAT_EQ(camera.axis[1], 1.0f);
    EXPECT_FLOAT_EQ(camera.angle, 0.5f);
    EXPECT_FLOAT_EQ(camera.size, 0.9f);
    // The placement: the translation, then the unit scale.
    EXPECT_FLOAT_EQ(camera.placement[0], 10.0f);
    EXPECT_FLOAT_EQ(camera.placement[12], 10.0f);
    EXPECT_FLOAT_EQ(camera.placement[13], 20.0f);
    EXPECT_FLOAT_EQ(camera.placement[14], 30.0f);
}

// A world of several files: VRML97 inlining VRML97 and VRML 1.0 (which
// inlines in turn), relative to each naming file, with the guards.
TEST(Vrml97Import, InlinesOfEitherFormat) {
    const std::string folder = EmptyScratchFolder("_world");
    const auto write = [&](const std::string &name, const std::string &text) {
        WriteInFolder(folder, name, text);
    };
    write("parts/cube1.wrl",
          "#VRML V1.0 ascii\nSeparator { Cube { } WWWInline { name \"more.wrl\" } }\n");
    write("parts/more.wrl",
          "#VRML V1.0 ascii\nSeparator { Translation { translation 5 0 0 } Cube { } }\n");
    write("parts/box97.wrl",
          "#VRML V2.0 utf8\nShape { geometry Box { } } Inline { url \"../main.wrl\" }\n");
    write("main.wrl",
          "#VRML V2.0 utf8\n"
          "Transform { translation 0 10 0 children Inline { url \"parts/cube1.wrl\" } }\n"
          "Inline { url [ \"http://example.org/x.wrl\", \"parts/box97.wrl\" ] }\n"
          "Inline { url \"missing.wrl\" }\n");
    MessageCapture capture;
    const ZylVrmlImportResult result = ZylImportVrml(folder + "/main.wrl", ComparisonOptions());
    const std::string messages = capture.take();
    ASSERT_EQ(result.status, ZylVrmlImportStatus::Imported);
    const ZylSceneSummary summary = Summary(result);
    EXPECT_EQ(summary.triangles, 3 * 12);
    EXPECT_DOUBLE_EQ(summary.surfaceBox[4], 11.0);  // the inlined cube moved up
    EXPECT_DOUBLE_EQ(summary.surfaceBox[3], 6.0);   // and its own inline moved along x
    EXPECT_EQ(result.inlinedFiles.size(), 3u);
    EXPECT_NE(messages.find("inlines itself"), std::string::npos) << messages;
    EXPECT_NE(messages.find("missing.wrl"), std::string::npos) << messages;
    EXPECT_NE(messages.find("\tInline at line   4 of "), std::string::npos) << messages;

    // Without following inlines nothing is read; under an inline root that
    // leaves out parts/, those files are not read.
    ZylVrmlImportOptions options = ComparisonOptions();
    options.followInlines = false;
    EXPECT_EQ(Summary(ZylImportVrml(folder + "/main.wrl", options)).triangles, 0);
    options.followInlines = true;
    std::filesystem::create_directories(folder + "/elsewhere");
    options.inlineRoot = folder + "/elsewhere";
    MessageCapture rooted;
    EXPECT_EQ(Summary(ZylImportVrml(folder + "/main.wrl", options)).triangles, 0);
    EXPECT_NE(rooted.take().find("lies outside the inline root"), std::string::npos);
}

// A file inlined at two places draws its face sets at both: its scene is
// read once and converted at each.
TEST(Vrml97Import, AFileInlinedTwiceDrawsTwice) {
    const std::string folder = EmptyScratchFolder("_twice");
    WriteInFolder(folder, "part.wrl",
                  std::string("#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { ") + kSquare +
                      " } }\n");
    WriteInFolder(folder, "main.wrl",
                  "#VRML V2.0 utf8\nInline { url \"part.wrl\" }\n"
                  "Transform { translation 0 0 7 children Inline { url \"part.wrl\" } }\n");
    const ZylVrmlImportResult result = ZylImportVrml(folder + "/main.wrl", ComparisonOptions());
    ASSERT_EQ(result.status, ZylVrmlImportStatus::Imported);
    const ZylSceneSummary summary = Summary(result);
    EXPECT_EQ(summary.triangles, 2 * 3);
    EXPECT_DOUBLE_EQ(summary.surfaceBox[5], 7.0);
}

// A VRML 1.0 world inlining VRML97 that inlines VRML 1.0 in turn, each
// placed where its inline stands; the guards see the files of both formats
// on the chain, from either end.
TEST(Vrml97Import, Vrml1InlinesVrml97) {
    const std::string folder = EmptyScratchFolder("_mixed");
    const auto write = [&](const std::string &name, const std::string &text) {
        WriteInFolder(folder, name, text);
    };
    write("top.wrl", "#VRML V1.0 ascii\nSeparator { Cube { } Translation { translation 0 10 0 }\n"
                     "WWWInline { name \"parts/b97.wrl\" } }\n");
    write("parts/b97.wrl", "#VRML V2.0 utf8\nShape { geometry Box { } }\n"
                           "Transform { translation 5 0 0 children Inline { url \"c1.wrl\" } }\n"
                           "Inline { url \"../top.wrl\" }\n");
    write("parts/c1.wrl",
          "#VRML V1.0 ascii\nSeparator { Cube { } WWWInline { name \"../top.wrl\" } }\n");
    MessageCapture capture;
    const ZylVrmlImportResult result = ZylImportVrml(folder + "/top.wrl", ComparisonOptions());
    const std::string messages = capture.take();
    ASSERT_EQ(result.status, ZylVrmlImportStatus::Imported);
    const ZylSceneSummary summary = Summary(result);
    EXPECT_EQ(summary.triangles, 3 * 12);
    EXPECT_DOUBLE_EQ(summary.surfaceBox[3], 6.0);   // the VRML 1.0 cube of the VRML97 file
    EXPECT_DOUBLE_EQ(summary.surfaceBox[4], 11.0);  // the VRML97 box moved up
    EXPECT_EQ(result.inlinedFiles.size(), 2u);
    // Both ways back to the top file are cycles, the one through c1.wrl
    // named with every file on the way.
    const std::string cycle =
        "top.wrl -> " + folder + "/parts/b97.wrl -> " + folder + "/parts/c1.wrl -> ";
    EXPECT_NE(messages.find(cycle), std::string::npos) << messages;
    EXPECT_NE(messages.find("\tInline at line   4 of "), std::string::npos) << messages;
    EXPECT_NE(messages.find("\tWWWInline at line   2 of "), std::string::npos) << messages;

    // From the VRML97 end: the VRML 1.0 file naming the file that inlines it.
    write("loop97.wrl", "#VRML V2.0 utf8\nInline { url \"loop1.wrl\" }\n");
    write("loop1.wrl",
          "#VRML V1.0 ascii\nSeparator { Cube { } WWWInline { name \"loop97.wrl\" } }\n");
    MessageCapture looped;
    EXPECT_EQ(Summary(ZylImportVrml(folder + "/loop97.wrl", ComparisonOptions())).triangles, 12);
    EXPECT_NE(looped.take().find("loop97.wrl\" inlines itself"), std::string::npos);
}

// A node used again reuses its bag, so that DEF/USE doubling at every level
// costs reps linear in the levels; and the rep limit still ends an import
// whose reps do multiply.
TEST(Vrml97Import, SharedNodesAndTheRepLimit) {
    std::string body = "DEF L0 Shape { geometry Box { } }\n";
    const int levels = 40;
    for (int i = 1; i <= levels; ++i)
        body += "DEF L" + std::to_string(i) + " Group { children [ USE L" + std::to_string(i - 1) +
                " Transform { translation " + std::to_string(i) + " 0 0 children USE L" +
                std::to_string(i - 1) + " } ] }\n";
    ZylVrmlImportOptions options = ComparisonOptions();
    options.repLimit = 1000;
    const Imported shared = Import(body, options);
    ASSERT_EQ(shared.result.status, ZylVrmlImportStatus::Imported) << shared.result.reason;
    ZylSceneSummary summary;
    // Drawn, the scene holds 2^40 boxes: too many to walk, not to import.
    EXPECT_FALSE(ZylSummarizeScene(shared.result.Root(), summary, 1000000));

    // Placements that each need their own reps (few nodes, as the reader
    // counts them against the same limit).
    std::string many = "DEF B Shape { geometry Box { } }\n";
    for (int i = 0; i < 40; ++i)
        many += "Transform { translation " + std::to_string(i) + " 0 0 children USE B }\n";
    options.repLimit = 60;
    const Imported tooMany = Import(many, options);
    EXPECT_EQ(tooMany.result.status, ZylVrmlImportStatus::TooLarge);
    EXPECT_EQ(tooMany.result.reason, "scene too large: more than 60 reps");
    EXPECT_FALSE(tooMany.result.Root());
}

TEST(Vrml97Import, ValuesOutOfRangeLeaveOutWhatTheyTouch) {
    const struct {
        std::string body;
        long triangles, segments;
        std::string message;
    } cases[] = {
        {"Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] }\n"
         " coordIndex [ 0 1 2 -1, 0 1 7 -1, 2 1 0 ] } }",
         2, 0,
         "VRML conversion warning: coordIndex names point 7, past the 3 points (1 faces left "
         "out)\n\tIndexedFaceSet at line   2 of "},
        {"Shape { geometry IndexedFaceSet { colorPerVertex FALSE color Color { color [ 1 0 0 ] } "
         "colorIndex [ 0 4 ]\n coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] } coordIndex [ 0 "
         "1 2 -1, 2 1 0 ] } }",
         2, 0, "colour index 4 lies past the 1 colours"},
        {"Shape { geometry IndexedFaceSet { texCoord TextureCoordinate { point [ 0 0 ] } coord "
         "Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] } coordIndex [ 0 1 2 ] } }",
         1, 0, "texture coordinate index 1 lies past the 1 texture coordinates"},
        {"Shape { geometry IndexedLineSet { coord Coordinate { point [ 0 0 0, 1 0 0 ] } "
         "coordIndex [ 0 1 5 ] } }",
         0, 1, "coordIndex names point 5, past the 2 points (1 segments left out)"},
        {"Shape { geometry ElevationGrid { xDimension 3 zDimension 3 height [ 0 0 0 0 ] } }", 0, 0,
         "3 by 3 vertices need more than the 4 heights given (the grid is left out)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        const Imported imported = Import(c.body);
        ASSERT_EQ(imported.result.status, ZylVrmlImportStatus::Imported);
        const ZylSceneSummary summary = Summary(imported.result);
        EXPECT_EQ(summary.triangles, c.triangles);
        EXPECT_EQ(summary.lineReps, c.segments);
        EXPECT_NE(imported.messages.find(c.message), std::string::npos) << imported.messages;
        ASSERT_FALSE(imported.result.messages.empty());
        EXPECT_GT(imported.result.messages.back().line, 0);
    }
}

}  // namespace
