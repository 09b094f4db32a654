// "-" as a file name: standard input for every command, standard output for
// convert and render, compressed or not; the inlines of standard input
// resolve against the working folder, confined by an inline root as a
// file's are.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchPath.h"
#include "ToolRun.h"

namespace {

const char kCube[] = "#VRML V1.0 ascii\nSeparator { Cube { } }\n";

TEST(StandardStreams, PipedConversionGivesTheBytesOfTheFilesOwn) {
    const std::string in = WriteScratch(".wrl", kCube);
    const std::string gz = ScratchPath(".wrl.gz");
    // With -c gzip writes to standard output and keeps the source file, which is read again below.
    ASSERT_EQ(0, RunCommand("gzip -c " + in + " > " + gz).status);
    for (const std::string format : {"glb", "gltf"}) {
        SCOPED_TRACE(format);
        const std::string direct = ScratchPath("_direct." + format);
        ASSERT_EQ(0, Tool("convert " + in + " " + direct).status);
        const std::string expected = ReadFile(direct);
        // Stops here on an empty reference, which an empty piped result would match.
        ASSERT_FALSE(expected.empty());
        // A pipe has no file name to show an ending, so gzip data has to be recognised by its
        // bytes. Both sources must give the same output as the plain file.
        for (const std::string &source : {"cat " + in, "cat " + gz}) {
            SCOPED_TRACE(source);
            const std::string piped = ScratchPath("_piped." + format);
            // The exit status of a pipeline is that of its last command, here the tool. --format
            // is needed because "-" has no extension to take the format from.
            const CommandRun run =
                RunCommand(source + " | " + ToolCommand("convert - --format " + format + " -") +
                           " > " + piped);
            EXPECT_EQ(0, run.status);
            EXPECT_EQ(expected, ReadFile(piped));
        }
    }
    // A picture to standard output: the PNG bytes and nothing else.
    const std::string png = ScratchPath(".png");
    ASSERT_EQ(0, Tool("render --size 16x8 " + in + " " + png).status);
    // The captured output is compared whole with the file's bytes, so a report line mixed into the
    // picture would fail the test.
    const CommandRun picture =
        RunCommand("cat " + in + " | " + ToolCommand("render --size 16x8 - -"));
    EXPECT_EQ(0, picture.status);
    EXPECT_EQ(ReadFile(png), picture.out);
}

TEST(StandardStreams, StandardInputIsNamedInLinesAndMessages) {
    // The wrong width stands on the third line, after the header and "Separator {", which is why
    // the messages say <stdin>:3.
    const std::string bad =
        WriteScratch("_bad.wrl", "#VRML V1.0 ascii\nSeparator {\nCube { width x }\n}\n");
    const std::string good = WriteScratch(".wrl", kCube);
    // Expected texts are the beginnings of what the tool prints. The cases cover a file that is
    // refused, one that is imported, wrong arguments and an empty input.
    const struct {
        std::string arguments, input, out, err;
    } cases[] = {
        {"check -", bad, "<stdin>: refused, 0 nodes, 0 coordinates, 0 face indices\n",
         "<stdin>:3: error: Couldn't read value for field \"width\"\n"},
        {"info -", bad, "<stdin>: not imported (read failed)\n",
         "<stdin>:3: error: Couldn't read value for field \"width\"\n"},
        {"info --json -", good, "{\"file\": \"<stdin>\", \"imported\": true", ""},
        {"check - -", good, "", "zylvrml check: standard input (-) given twice\n"},
        {"convert - --format glb", good, "", "zylvrml convert: give an input and an output file\n"},
        {"convert " + good + " -", good, "",
         "zylvrml convert: standard output (-) needs --format\n"},
        {"info -", "/dev/null", "<stdin>: not imported (empty file)\n",
         "zylvrml info: <stdin>: empty file\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = Tool(c.arguments + " < " + c.input);
        // A find result of 0 means that the output starts with the expected text; an empty
        // expectation matches any output.
        EXPECT_EQ(0u, run.out.find(c.out)) << run.out;
        // Only the beginning is compared, which leaves room for the usage line after an argument
        // error.
        EXPECT_EQ(c.err, run.err.substr(0, c.err.size())) << run.err;
    }
}

// Standard input's inlines resolve against the working folder; under an
// inline root a link cannot lead out of it, as for a file.
TEST(StandardStreams, InlinesOfStandardInputResolveAgainstTheWorkingFolder) {
    const std::string folder = EmptyScratchFolder("_here");
    std::filesystem::create_directories(folder + "/root");
    std::ofstream(folder + "/part.wrl") << kCube;
    // The target is resolved from root, so the link leads to part.wrl one level up, outside the
    // inline root used below.
    ASSERT_EQ(0, symlink("../part.wrl", (folder + "/root/escape.wrl").c_str()));
    std::ofstream(folder + "/root/inside.wrl") << kCube;
    // The world is not written into `folder`, so its inlines are found only if they resolve
    // against the working folder and not against the place of the redirected file.
    const std::string world = WriteScratch("_world.wrl", "#VRML V1.0 ascii\nSeparator {\n"
                                                         "WWWInline { name \"part.wrl\" }\n"
                                                         "WWWInline { name \"root/inside.wrl\" }\n"
                                                         "WWWInline { name \"root/escape.wrl\" }\n"
                                                         "}\n");
    const std::string here = "cd " + Quoted(folder) + " &&";
    const CommandRun all = Tool("info - < " + world, "", here);
    EXPECT_EQ(0, all.status) << all.err;
    // escape.wrl is a link to part.wrl but counts as a file of its own, which makes three.
    EXPECT_NE(std::string::npos, all.out.find(", 3 inlined files, ")) << all.out;
    EXPECT_EQ("", all.err);

    const CommandRun confined = Tool("info --inline-root root - < " + world, "", here);
    EXPECT_EQ(0, confined.status) << confined.err;
    EXPECT_NE(std::string::npos, confined.out.find(", 1 inlined file, ")) << confined.out;
    const std::vector<std::string> warnings = Lines(confined.err);
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(2u, warnings.size()) << confined.err;
    EXPECT_EQ(0u, warnings[0].find("<stdin>:3: warning: inline: ")) << warnings[0];
    EXPECT_NE(std::string::npos, warnings[0].find("lies outside the inline root")) << warnings[0];
    // The link leads out of the root: the file is not served.
    EXPECT_EQ("<stdin>:5: warning: inline: \"" + folder + "/root/escape.wrl\" cannot be opened",
              warnings[1]);
}

}  // namespace
