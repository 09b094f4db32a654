// zylvrml render, run as a user runs it: what it writes, what it says and
// its exit status.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "CommandRun.h"
#include "ScratchPath.h"
#include "SharedLevels.h"
#include "ZylPngFile.h"

namespace {

// The variable set before the tool's path applies to this one command: it has the leak checker
// pass over the leaks listed in the suppression file, which would otherwise affect the exit status
// the tests compare.
CommandRun Render(const std::string &arguments) {
    return RunCommand(std::string("LSAN_OPTIONS=suppressions=") + ZYL_SOURCE_DIR +
                          "/tests/render/mesa-leaks.supp " + ZYL_TOOL_PATH + " render " + arguments,
                      ScratchPath(".err"));
}

// Puts the header line before the body, so callers pass only nodes. Mode "w" empties an existing
// file, so a test may write the same suffix again in a loop.
std::string WriteVrml(const std::string &suffix, const std::string &body) {
    const std::string path = ScratchPath(suffix + ".wrl");
    FILE *file = fopen(path.c_str(), "w");
    fputs(("#VRML V1.0 ascii\n" + body).c_str(), file);
    fclose(file);
    return path;
}

// The picture the tool wrote (a read failure is a test failure).
ZylRenderImage Picture(const std::string &path) {
    ZylRenderImage image;
    std::string error;
    EXPECT_TRUE(ZylPngFile::Read(path, image, error)) << error;
    return image;
}

// Any failure of stat counts as absent, including a missing parent folder.
bool Exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Pure red on white is told apart by the green channel: red is 255 in both, while green is 0 on
// the cube and 255 on the background.
const char kRedCube[] = "Separator { Material { diffuseColor 1 0 0 } Cube { } }\n";

TEST(RenderCommand, WritesThePictureOfTheImportAndSaysWhere) {
    const std::string in = WriteVrml("_in", kRedCube), out = ScratchPath(".png");
    // A picture left by an earlier run would otherwise satisfy the checks below even if this run
    // wrote nothing.
    remove(out.c_str());
    const CommandRun run = Render(in + " " + out + " --view front --size 64x48");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ(out + ": picture of " + in + ", 64 x 48, front view\n", run.out);
    const ZylRenderImage image = Picture(out);
    ASSERT_EQ(64, image.width);
    EXPECT_EQ(48, image.height);
    // The view is centred on the scene, so the middle of 64 x 48 falls on the cube, while the
    // margin left by the framing keeps the corner pixel free.
    const unsigned char *centre = image.Pixel(32, 24);
    EXPECT_EQ(255, centre[0]);
    EXPECT_EQ(0, centre[1]);
    const unsigned char *corner = image.Pixel(0, 0);
    EXPECT_EQ(255, corner[1]);  // white background by default
}

TEST(RenderCommand, EmptySceneGivesTheBackgroundWithANote) {
    // The Info node has no geometry: the file imports, but there is nothing to frame or draw.
    const std::string in = WriteVrml("_in", "Separator { Info { } }\n"), out = ScratchPath(".png");
    const CommandRun run = Render(in + " " + out + " --size 8x4 --background 102030");
    // An empty scene is a success with a note on the error output, not a failure.
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("nothing to draw")) << run.err;
    const ZylRenderImage image = Picture(out);
    EXPECT_EQ(8, image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char *p = image.Pixel(x, y);
            // The option's digits are three hexadecimal pairs in the order red, green, blue:
            // 102030 gives 16, 32 and 48.
            EXPECT_TRUE(p[0] == 0x10 && p[1] == 0x20 && p[2] == 0x30) << x << " " << y;
        }
}

TEST(RenderCommand, RefusedFileOrUnwritableOutputLeavesNoPicture) {
    // Both braces stay open at the end of the file, so the import itself fails.
    const std::string refused = WriteVrml("_refused", "Separator { Cube { \n");
    const std::string out = ScratchPath(".png");
    remove(out.c_str());
    const CommandRun bad = Render(refused + " " + out);
    EXPECT_EQ(1, bad.status);
    EXPECT_NE(std::string::npos, bad.err.find("not imported, no picture written")) << bad.err;
    EXPECT_FALSE(Exists(out));

    const std::string good = WriteVrml("_good", kRedCube);
    // Nothing here creates the folders above the file, so the render gets as far as writing and
    // fails there.
    const std::string nowhere = ScratchPath("_missing") + "/folder/picture.png";
    const CommandRun unwritable = Render(good + " " + nowhere);
    EXPECT_EQ(1, unwritable.status);
    EXPECT_NE(std::string::npos, unwritable.err.find("cannot write " + nowhere)) << unwritable.err;
    EXPECT_FALSE(Exists(nowhere));
}

// A picture past the limit of items drawn is refused at once, before any
// drawing: 3^20 cubes of a 2 KB file by default, 40 cubes past a limit of 100.
TEST(RenderCommand, SceneDrawingTooMuchIsRefusedWithoutAPicture) {
    const std::string out = ScratchPath(".png");
    // Each case holds the depth of nesting, the extra options and the limit as the message has to
    // print it. With 12 triangles to a cube, 40 cubes make 480, which is past 100.
    const struct {
        int levels;
        const char *options;
        const char *limit;
    } cases[] = {{20, "", "5000000"}, {3, "--max-drawn 100", "100"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.levels);
        // Both rounds use the same output path, so each one has to start without a picture.
        remove(out.c_str());
        const std::string in = WriteVrml("_levels", TripleUseLevels(c.levels));
        const CommandRun run = Render(in + " " + out + " --size 8x8 " + c.options);
        EXPECT_EQ(1, run.status);
        EXPECT_NE(std::string::npos,
                  run.err.find(in + ": scene too large to draw: more than " + c.limit +
                               " triangles, points and reps (--max-drawn raises the limit), no "
                               "picture written\n"))
            << run.err;
        EXPECT_FALSE(Exists(out));
    }
    // The scene refused under a limit of 100 is drawn under the default and under 1000, so it was
    // the limit and not the file that caused the refusal.
    const std::string in = WriteVrml("_levels", TripleUseLevels(3));
    EXPECT_EQ(0, Render(in + " " + out + " --size 8x8").status);
    EXPECT_EQ(0, Render(in + " " + out + " --size 8x8 --max-drawn 1000").status);
}

TEST(RenderCommand, BadArgumentsAreAUsageError) {
    // Status 2 stands for a wrong command line, apart from the 1 of a render that fails.
    const CommandRun none = Render("");
    EXPECT_EQ(2, none.status);
    EXPECT_NE(std::string::npos, none.err.find("no input file given")) << none.err;
    // The test makes no a.wrl, so getting 2 rather than 1 shows that the view name is rejected
    // before the input matters.
    EXPECT_EQ(2, Render("a.wrl b.png --view sideways").status);
}

// The tool opens the renderer module from beside itself or from the install
// layout above it; a copy of the tool alone has neither. Its other commands
// run without it, and its help still comes; a render says what is missing.
TEST(RenderCommand, ToolWithoutTheModuleSaysTheRendererIsNotInstalled) {
    // The folder starts empty, so no renderer module can lie beside the copied tool.
    const std::string folder = EmptyScratchFolder("_bin");
    const std::string tool = folder + "/zylvrml";
    ASSERT_EQ(0, RunCommand("cp " + std::string(ZYL_TOOL_PATH) + " " + tool).status);
    const std::string in = WriteVrml("_in", kRedCube), out = ScratchPath(".png");
    remove(out.c_str());
    // Called directly because Render() would start the tool at its built place, where the module
    // can be found.
    const CommandRun render = RunCommand(tool + " render " + in + " " + out, ScratchPath(".err"));
    EXPECT_EQ(1, render.status);
    // One line, naming the installed place (under the library folder) and why.
    const std::string lead = "zylvrml render: the renderer is not installed: " + folder + "/../";
    // Position 0 means that nothing is printed ahead of this message.
    EXPECT_EQ(0u, render.err.find(lead)) << render.err;
    EXPECT_NE(std::string::npos,
              render.err.find("/zylvrml/zylvrml-render.so: cannot open shared object file"))
        << render.err;
    // The first line break has to be the last character, which makes the output exactly one line.
    // Empty output would pass too, as both sides become npos, so the checks above are needed as
    // well.
    EXPECT_EQ(render.err.size() - 1, render.err.find('\n')) << render.err;
    EXPECT_FALSE(Exists(out));
    const CommandRun help = RunCommand(tool + " render --help");
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0u, help.out.find("usage: zylvrml render [OPTIONS] IN OUT.png\n")) << help.out;
    EXPECT_EQ(0, RunCommand(tool + " info " + in).status);
}

TEST(RenderCommand, FileViewTakesTheFileCameraOrFallsBackToIso) {
    // The camera stands at z = 5 and by default looks along -Z, so the cube around the origin,
    // reaching from -1 to 1, fills the middle of the picture.
    const std::string withCamera =
        WriteVrml("_camera", std::string("Separator { PerspectiveCamera { position 0 0 5 } ") +
                                 kRedCube + " }\n");
    const std::string out = ScratchPath(".png");
    const CommandRun run = Render(withCamera + " " + out + " --view file --size 40x40");
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("file (perspective camera) view")) << run.out;
    const ZylRenderImage image = Picture(out);
    ASSERT_EQ(40, image.width);
    EXPECT_EQ(255, image.Pixel(20, 20)[0]);
    EXPECT_EQ(0, image.Pixel(20, 20)[1]);

    // Without a camera the render still succeeds: the normal output names the view really used,
    // and the error output says why.
    const std::string without = WriteVrml("_without", kRedCube);
    const CommandRun fallback = Render(without + " " + out + " --view file --size 40x40");
    ASSERT_EQ(0, fallback.status) << fallback.err;
    EXPECT_NE(std::string::npos, fallback.out.find(", iso view")) << fallback.out;
    EXPECT_NE(std::string::npos, fallback.err.find("no usable camera")) << fallback.err;
}

// An imported Material's transparency blends the face over what lies
// behind it by 1 - transparency, also below the transparency bit's 0.5:
// through the cube's front and back faces the white background keeps
// transparency^2 of its green.
TEST(RenderCommand, ImportedTransparencyBlendsByItsAlpha) {
    const std::string out = ScratchPath(".png");
    // Expected green values are 0, 2.55, 22.95 and 206.55. The tolerance of 2 allows for rounding
    // in two blends, yet still tells 0.1 from an opaque cube, whose green would be 0.
    for (const double transparency : {0.0, 0.1, 0.3, 0.9}) {
        SCOPED_TRACE(transparency);
        const std::string in =
            WriteVrml("_transparent", "Separator { Material { diffuseColor 1 0 0 transparency " +
                                          std::to_string(transparency) + " } Cube { } }\n");
        ASSERT_EQ(0, Render(in + " " + out + " --view front --size 64x48").status);
        EXPECT_NEAR(255.0 * transparency * transparency, Picture(out).Pixel(32, 24)[1], 2.0);
    }
}

// The extent of what is drawn (not white), and the pixels neither white
// nor pure red.
struct Drawn {
    int width = 0, height = 0, blended = 0;
};
// The bounds start inverted, so the first drawn pixel sets all four. Columns 10 to 19 give a width
// of 10; a picture without drawn pixels gives negative sizes, -60 for one 60 wide.
Drawn Measure(const ZylRenderImage &image) {
    int left = image.width, right = -1, top = image.height, bottom = -1;
    Drawn drawn;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char *p = image.Pixel(x, y);
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
            // In a red scene on white, a mixed pixel such as 255 128 128 marks a smoothed edge.
            if (!white && !(p[0] == 255 && p[1] == 0 && p[2] == 0)) ++drawn.blended;
            if (white) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    drawn.width = right - left + 1;
    drawn.height = bottom - top + 1;
    return drawn;
}

// A post along Z, seen from the front: end-on with Y up, standing with
// --up z. A plate turned about the view's axis: its edges smoothed unless
// --aa 1.
TEST(RenderCommand, UpAxisAndSupersamplingOptions) {
    // End-on the post is a 0.4 x 0.4 square, upright it is five times as high as wide: about 54 by
    // 11 pixels in a 60 pixel picture, well past the factor of 3 checked below.
    const std::string post = WriteVrml("_post", "Separator { Material { diffuseColor 1 0 0 } "
                                                "Cube { width 0.4 height 0.4 depth 2 } }\n");
    // A turn of 0.35 radians, about 20 degrees, keeps the outline off the pixel rows and columns,
    // so smoothing has to mix colours along all four sides.
    const std::string plate =
        WriteVrml("_plate", "Separator { Material { diffuseColor 1 0 0 } "
                            "Rotation { rotation 0 0 1 0.35 } Cube { depth 0.1 } }\n");
    const std::string out = ScratchPath(".png");
    // `upright` is read for the post only and `smoothed` for the plate only.
    struct Case {
        const std::string *file;
        const char *options;
        bool upright, smoothed;
    };
    const Case cases[] = {{&post, "", false, true},         {&post, "--up y", false, true},
                          {&post, "--up z", true, true},    {&plate, "", false, true},
                          {&plate, "--aa 1", false, false}, {&plate, "--aa 3", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(*c.file + " " + c.options);
        const CommandRun run =
            Render(*c.file + " " + out + " --view front --size 60x60 " + c.options);
        ASSERT_EQ(0, run.status) << run.err;
        const Drawn drawn = Measure(Picture(out));
        // The address tells which scene the case uses, so `file` has to point at the two strings
        // above and not at copies.
        if (c.file == &post) {
            if (c.upright)
                EXPECT_GT(drawn.height, 3 * drawn.width);
            else
                EXPECT_NEAR(drawn.height, drawn.width, 1);
        } else if (c.smoothed) {
            // The plate's sides are about 42 pixels long, so smoothing touches well over 50
            // pixels, while one sample per pixel leaves only pure red or white.
            EXPECT_GT(drawn.blended, 50);
        } else {
            EXPECT_EQ(0, drawn.blended);
        }
    }
}

}  // namespace
