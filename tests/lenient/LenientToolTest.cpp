// The tool reads leniently by default (info, convert, render), --strict as
// the module does by default; check reads strictly and leniently with
// --lenient. The warnings go to standard error, what was left out too, and
// --quiet silences both.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CommandRun.h"
#include "LenientImport.h"
#include "ScratchPath.h"

namespace {

// Mesa's offscreen driver keeps a framebuffer past its context, which the
// leak check of sanitizer builds is told about.
CommandRun Tool(const std::string &arguments) {
    // ZylVrmlUnit is removed from the environment so that a setting of the caller cannot change
    // the sizes the tests expect. print_suppressions=0 keeps the leak checker from listing its
    // matches on standard error, which the tests compare as a whole.
    return RunCommand(std::string("env -u ZylVrmlUnit LSAN_OPTIONS=suppressions=") +
                          ZYL_SOURCE_DIR + "/tests/render/mesa-leaks.supp:print_suppressions=0 " +
                          ZYL_TOOL_PATH + " " + arguments,
                      ScratchPath("_err.txt"));
}

std::string ScratchVrml(const std::string &body, const std::string &suffix) {
    const std::string path = ScratchPath(suffix + ".wrl");
    std::ofstream(path) << VrmlText(body);
    return path;
}

// The warning as the tool prints it about `file`.
std::string ReflSpecularLine(const std::string &file) {
    // The line number appears twice: in the tool's own file prefix and in the text of the warning.
    return file +
           ":2: warning: lenient: skipped unknown field \"reflSpecular\" of Material (at line 2)\n";
}

TEST(LenientTool, ImportCommandsReadLenientlyUnlessStrict) {
    // reflSpecular is unknown and brings a warning; AsciiText is a known node that is left out
    // without one.
    const std::string file =
        ScratchVrml(std::string("Separator { Material { reflSpecular 1 1 1 } ") + kQuad +
                        " AsciiText { string \"hi\" } }",
                    "_model");
    const CommandRun info = Tool("info " + file);
    EXPECT_EQ(0, info.status);
    // Only the end of the line is compared. The unit square comes out as 1000 by 1000 mm.
    const std::string tail = ", box 0 0 0 to 1000 1000 0 mm, 1 warning\n";
    // Asserted first, because the subtraction below would wrap around for a shorter output.
    ASSERT_GE(info.out.size(), tail.size());
    EXPECT_EQ(tail, info.out.substr(info.out.size() - tail.size())) << info.out;
    EXPECT_EQ(ReflSpecularLine(file), info.err);

    // Both left-out items are listed under "skipped", in key order, but only one of them counts as
    // a warning.
    const CommandRun json = Tool("info --json " + file);
    EXPECT_NE(std::string::npos, json.out.find(", \"textures\": 0, \"skipped\": {\"AsciiText\": 1, "
                                               "\"Material.reflSpecular\": 1}, \"warnings\": 1}\n"))
        << json.out;

    // Strict reading stops at the unknown field, so the command fails and reports an error in
    // place of the warning.
    const CommandRun strict = Tool("info --strict " + file);
    EXPECT_EQ(1, strict.status);
    EXPECT_EQ(file + ": not imported (read failed)\n", strict.out);
    EXPECT_EQ(0u, strict.err.find(file + ":2: error: Unknown field \"reflSpecular\""))
        << strict.err;

    // Unlike info, check is strict unless told otherwise, so the same file is refused here.
    const CommandRun check = Tool("check " + file);
    EXPECT_EQ(1, check.status);
    EXPECT_NE(std::string::npos, check.out.find(": refused,")) << check.out;
    const CommandRun lenientCheck = Tool("check --lenient " + file);
    EXPECT_EQ(0, lenientCheck.status);
    // The five nodes are Separator, Material, Coordinate3, IndexedFaceSet and AsciiText; the five
    // indices include the closing -1.
    EXPECT_EQ(file + ": accepted, 5 nodes, 4 coordinates, 5 face indices\n", lenientCheck.out);
    EXPECT_EQ(ReflSpecularLine(file), lenientCheck.err);
}

TEST(LenientTool, ConvertAndRenderSayWhatTheyLeftOutUnlessQuiet) {
    const std::string file =
        ScratchVrml(std::string("Separator { PointLight { } Material { reflSpecular 1 1 1 } ") +
                        kQuad + " AsciiText { string \"a\" } AsciiText { string \"b\" } }",
                    "_text");
    // Both commands must behave alike, so they share one input and differ only in their output
    // file.
    const struct {
        const char *command;
        std::string output;
    } cases[] = {{"convert", ScratchPath("_out.glb")}, {"render", ScratchPath("_out.png")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const std::string command = std::string(c.command) + " ";
        const CommandRun loud = Tool(command + file + " " + c.output);
        EXPECT_EQ(0, loud.status) << loud.err;
        // One warning line, then one summary in key order. The two AsciiText nodes are added up,
        // and PointLight appears only in the summary.
        EXPECT_EQ(ReflSpecularLine(file) + "zylvrml " + c.command + ": " + file +
                      ": left out 2 AsciiText, 1 Material.reflSpecular, 1 PointLight\n",
                  loud.err);
        const CommandRun quiet = Tool(command + "--quiet " + file + " " + c.output);
        EXPECT_EQ(0, quiet.status);
        EXPECT_EQ("", quiet.err);
        // --quiet silences warnings and the summary, but the error that refuses the file is still
        // printed.
        const CommandRun strict = Tool(command + "--strict --quiet " + file + " " + c.output);
        EXPECT_EQ(1, strict.status);
        EXPECT_EQ(0u, strict.err.find(file + ":2: error: Unknown field \"reflSpecular\""))
            << strict.err;
    }
}

}  // namespace
