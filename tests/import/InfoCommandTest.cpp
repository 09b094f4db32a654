// zylvrml info, run as a user runs it: the JSON object of a file, the plain
// line, the exit status, and the two limits on enormous scenes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "ImportTestSupport.h"
#include "ScratchPath.h"

namespace {

// Figures in scene units: the default import unit scales the file by 1000.
TEST(InfoCommand, JsonObjectWithEveryKeyInSceneUnits) {
    // Four cubes count: the first, the LOD's first level, and C twice because it is drawn twice.
    // That gives 4 * 12 = 48 triangles and 4 * 24 = 96 square units, or 96000000 after scaling
    // lengths by 1000. The Cone in the LOD's second level is not counted, hence one cone. In x the
    // box runs from the first cube's -1 to the sphere's 3 + 2 = 5.
    const std::string path = VrmlScratchFile(
        "Separator { Cube { } Translation { translation 3 0 0 } Sphere { radius 2 } Cone { } "
        "Cylinder { } LOD { range [ 1 ] Cube { } Cone { } } DEF C Separator { Cube { } } USE C }");
    // The tool would otherwise inherit "mm" from this test program and report unscaled figures.
    const CommandRun run = RunTool("info --json " + path, "env -u ZylVrmlUnit");
    EXPECT_EQ(0, run.status);
    const std::string expected =
        "{\"file\": \"" + path +
        "\", \"imported\": true, \"inlined_files\": 0, \"bags\": 7, \"lod_bags\": 1, "
        "\"surfacic_reps\": 4, "
        "\"triangles\": 48, \"area\": 96000000, \"line_reps\": 0, \"line_length\": 0, "
        "\"point_reps\": 0, \"cones\": 1, \"cylinders\": 1, \"spheres\": 1, \"textured_reps\": 0, "
        "\"bbox\": [-1000, -2000, -2000, 5000, 2000, 2000], \"textures\": 0, \"skipped\": {}, "
        "\"warnings\": 0}\n";
    EXPECT_EQ(expected, run.out);
}

TEST(InfoCommand, PlainLinesAndExitStatus) {
    // An Info node draws nothing yet imports, while the unclosed Cube fails to parse.
    const std::string empty = VrmlScratchFile("Info { }", "_empty");
    const std::string bad = VrmlScratchFile("Cube {", "_bad");
    const CommandRun run = RunTool("info " + empty + " " + bad);
    // One failed file is enough for status 1, though the other is still imported and reported.
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(empty +
                  ": imported, 0 surfacic reps (0 triangles, area 0), 0 cones, 0 cylinders, 0 "
                  "spheres, 0 line reps, 0 point reps, 2 bags, 0 level-of-detail bags, nothing "
                  "drawn\n" +
                  bad + ": not imported (read failed)\n",
              run.out);
    // With nothing drawn the box is six zeros, not null as for a file that was not imported. The
    // Info node appears under "skipped" without counting as a warning.
    const CommandRun json = RunTool("info --json " + empty);
    EXPECT_EQ(0, json.status);
    EXPECT_NE(std::string::npos,
              json.out.find("\"bbox\": [0, 0, 0, 0, 0, 0], \"textures\": 0, \"skipped\": "
                            "{\"Info\": 1}, \"warnings\": 0}"))
        << json.out;
    // Status 2 marks a wrong command line, here no file or a limit of 0, as distinct from 1 for a
    // file that failed.
    EXPECT_EQ(2, RunTool("info").status);
    EXPECT_EQ(2, RunTool("info --max-reps 0 " + empty).status);
}

// Standard output holds one JSON object per file and nothing else; a file
// not imported says why.
TEST(InfoCommand, JsonLinesNameTheReasonOfAFailure) {
    const std::string good = VrmlScratchFile("Cube { }", "_json_good");
    const std::string bad = VrmlScratchFile("Cube {", "_json_bad");
    const std::string text = VrmlScratchFile("", "_json_text");
    // Reopening truncates the file, so the VRML header just written is gone. The temporary stream
    // closes at the end of this statement, before the tool reads the file.
    std::ofstream(text) << "plain text\n";
    const CommandRun run = RunTool("info --json " + bad + " /nonexistent.wrl " + text + " " + good);
    EXPECT_EQ(1, run.status);
    // All three failures share this tail: figures that could not be found are null, but "skipped"
    // and "warnings" keep their usual types.
    const std::string unknown =
        ", \"inlined_files\": null, \"bags\": null, \"lod_bags\": null, \"surfacic_reps\": null, "
        "\"triangles\": null, \"area\": null, \"line_reps\": null, \"line_length\": null, "
        "\"point_reps\": null, \"cones\": null, \"cylinders\": null, \"spheres\": null, "
        "\"textured_reps\": null, \"bbox\": null, \"textures\": null, \"skipped\": {}, "
        "\"warnings\": 0}\n";
    // The message shows the newline as \x0a, and JSON then doubles that backslash and escapes the
    // quotes around the text. The order of objects follows the order of arguments.
    const std::string expected =
        "{\"file\": \"" + bad + "\", \"imported\": false, \"error\": \"read failed\"" + unknown +
        "{\"file\": \"/nonexistent.wrl\", \"imported\": false, \"error\": \"cannot open: No "
        "such file or directory\"" +
        unknown + "{\"file\": \"" + text +
        "\", \"imported\": false, \"error\": \"not a VRML file (starts with \\\"plain "
        "text\\\\x0a\\\")\"" +
        unknown + "{\"file\": \"" + good +
        "\", \"imported\": true, \"inlined_files\": 0, \"bags\": 2, ";
    // The expected text ends inside the good file's object, so its later figures are not compared.
    EXPECT_EQ(expected, run.out.substr(0, expected.size()));
    // One newline per file shows that nothing follows the fourth object.
    EXPECT_EQ(4, std::count(run.out.begin(), run.out.end(), '\n')) << run.out;
}

// Every use under its own Material: the conversion triples with every
// level; the import stops.
TEST(InfoCommand, ImportPastTheRepLimitIsNotImported) {
    // Sixty levels would need about 3^60 reps, so the test can finish only if the limit stops the
    // conversion itself.
    const std::string path = VrmlScratchFile(ExpandingLevels(60));
    const std::string err = path + ".err";
    const CommandRun run = RunTool("info --json --max-reps 5000 " + path, "", err);
    EXPECT_EQ(1, run.status);
    EXPECT_NE(
        std::string::npos,
        run.out.find("\"imported\": false, \"error\": \"scene too large: more than 5000 reps\""))
        << run.out;
    // The reason also goes to standard error as a line of its own, beside the JSON on standard
    // output.
    EXPECT_NE(std::string::npos, ReadFile(err).find("scene too large: more than 5000 reps\n"));
}

// Groups: the import shares every level (a few hundred reps), but the scene
// drawn holds 3^60 cubes; the walk stops at its budget.
TEST(InfoCommand, SceneTooLargeToWalkAsDrawn) {
    const std::string path = VrmlScratchFile(DoublingLevels("Group", 60));
    const std::string err = path + ".err";
    const CommandRun run = RunTool("info --max-visits 100000 " + path, "", err);
    EXPECT_EQ(1, run.status);
    // The file still counts as imported, because only the walk for the figures gave up, yet the
    // status is 1.
    EXPECT_EQ(path + ": imported, too large to walk as drawn\n", run.out);
    EXPECT_NE(std::string::npos, ReadFile(err).find("scene too large to walk as drawn"));
}

// The tool follows inlines unless told not to, reports the files inlined
// and lists the warnings on standard error; the inline root confines them.
TEST(InfoCommand, InlinedFilesAndTheirWarnings) {
    const ScratchWorld world("world");
    const std::string top = world.write(
        "top.wrl", "WWWInline { name \"parts/part.wrl\" }\nWWWInline { name \"gone.wrl\" }");
    // The name is resolved from the folder of part.wrl, not of top.wrl, so it leads to more.wrl in
    // the world's folder.
    world.write("parts/part.wrl", "Cube { } WWWInline { name \"../more.wrl\" }");
    world.write("more.wrl", "Translation { translation 3 0 0 } Cube { }");
    const std::string err = world.path("err.txt");
    const std::string missing = world.expand(
        "{W}/top.wrl:3: warning: inline: cannot read \"{W}/gone.wrl\": No such file or "
        "directory\n");
    struct Case {
        const char *options;
        const char *inlined, *triangles;
        std::string warnings;
    };
    // Following both files gives two cubes, 24 triangles. The second case shows that the later of
    // two opposed options wins. With the root "parts", part.wrl is inlined but more.wrl is
    // refused, leaving 12 triangles; its warning comes first because part.wrl is read before
    // gone.wrl is tried.
    const Case cases[] = {
        {"", "\"inlined_files\": 2", "\"triangles\": 24", missing},
        {"--no-inline --inline", "\"inlined_files\": 2", "\"triangles\": 24", missing},
        {"--no-inline", "\"inlined_files\": 0", "\"triangles\": 0", ""},
        {"--inline-root parts", "\"inlined_files\": 1", "\"triangles\": 12",
         world.expand("{W}/parts/part.wrl:2: warning: inline: \"{W}/parts/../more.wrl\" lies "
                      "outside the inline root \"parts\"\n") +
             missing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options);
        // The tool runs inside the world's folder because the relative root "parts" is taken from
        // the working directory.
        const CommandRun run = RunTool(std::string("info --json ") + c.options + " " + top,
                                       "cd " + world.folder() + " &&", err);
        // An inline that is missing or refused is only a warning and leaves the status at 0.
        EXPECT_EQ(0, run.status);
        EXPECT_NE(std::string::npos, run.out.find(c.inlined)) << run.out;
        EXPECT_NE(std::string::npos, run.out.find(c.triangles)) << run.out;
        // The whole file is compared, so an extra warning fails too. The third case expects it
        // empty after earlier runs filled it, so each run must replace its content.
        EXPECT_EQ(c.warnings, ReadFile(err));
    }
    const CommandRun plain = RunTool("info " + top);
    // The plain line names inlined files here; the line for a file without any, in
    // PlainLinesAndExitStatus, has no such part.
    EXPECT_NE(std::string::npos, plain.out.find(" level-of-detail bags, 2 inlined files, box "))
        << plain.out;
    // An option without its value is a command line error, like a missing file.
    EXPECT_EQ(2, RunTool("info --inline-root").status);
}

}  // namespace
