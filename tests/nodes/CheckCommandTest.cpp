// The `zylvrml check` command, run as a separate program.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "ScratchPath.h"

namespace {

// The arguments are joined to the tool's path as one string, so several files are passed by
// separating their paths with blanks.
CommandRun run(const std::string &arguments) {
    return RunCommand(std::string(ZYL_TOOL_PATH) + " " + arguments, ScratchPath("_errors.txt"));
}

// The stream is a temporary that is destroyed at the end of its statement, which flushes and
// closes the file before the tool is started on it. An existing file of that name is overwritten.
std::string writeFile(const char *name, const char *text) {
    const std::string path = ScratchPath(name);
    std::ofstream(path) << text;
    return path;
}

TEST(CheckCommand, ReportsEachFileAndFailsWhenOneIsRefused) {
    // The four nodes are the two Separators, the Coordinate3 and the IndexedFaceSet; USE Pts adds
    // neither a node nor coordinates to the totals. The -1 that ends the face counts as a face
    // index, hence 4.
    std::string good =
        writeFile("_good.wrl", "#VRML V1.0 ascii\n"
                               "Separator {\n"
                               "  DEF Pts Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] }\n"
                               "  IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }\n"
                               "  Separator { USE Pts }\n"
                               "}\n");
    // The unknown class stands on the third line, which is the 3 in the messages below. The
    // Separator and Cube read before it are still counted, giving 2 nodes.
    std::string bad = writeFile("_bad.wrl", "#VRML V1.0 ascii\n"
                                            "Separator { Cube { } }\n"
                                            "Background { skyColor 0 0 1 }\n");

    CommandRun both = run("check " + good + " " + bad);
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.out, good + ": accepted, 4 nodes, 3 coordinates, 4 face indices\n" + bad +
                            ": refused, 2 nodes, 0 coordinates, 0 face indices\n");

    // The parser's messages reach standard error, each as a line naming its
    // file and line.
    EXPECT_EQ(both.err, bad + ":3: error: Unknown class \"Background\"\n" + bad +
                            ":3: error: VRML files partialy read\n");

    // A refused file does not stop the check of the files after it.
    CommandRun refusedFirst = run("check " + bad + " " + good);
    EXPECT_EQ(refusedFirst.status, 1);
    EXPECT_EQ(refusedFirst.out, bad + ": refused, 2 nodes, 0 coordinates, 0 face indices\n" + good +
                                    ": accepted, 4 nodes, 3 coordinates, 4 face indices\n");

    CommandRun one = run("check " + good);
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.err, "");

    // No file of this name is written. A file that cannot be opened gives status 1 like a refused
    // one, not the 2 of a misused command line.
    CommandRun missing = run("check " + good + ".absent");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, good + ".absent: refused, cannot be opened\n");
    EXPECT_EQ(missing.err,
              "zylvrml check: cannot open " + good + ".absent: No such file or directory\n");
}

// --time ends each line with the seconds of the read; the rest is unchanged.
TEST(CheckCommand, TimeOptionAddsTheSecondsOfEachRead) {
    std::string good = writeFile("_good.wrl", "#VRML V1.0 ascii\nCube { }\n");
    // Cube has no radius field, so this file is refused; its line must still carry the counts and
    // the time.
    std::string bad = writeFile("_bad.wrl", "#VRML V1.0 ascii\nCube { radius 1 }\n");
    CommandRun timed = run("check --time " + good + " " + bad);
    EXPECT_EQ(timed.status, 1);
    // Group 1 is the file and group 3 the seconds, with exactly three decimals.
    const std::regex line(
        "(.*): (accepted|refused), [0-9]+ nodes, [0-9]+ coordinates, [0-9]+ face indices, "
        "([0-9]+\\.[0-9]{3}) s");
    std::istringstream lines(timed.out);
    std::string text;
    std::vector<std::string> files;
    while (std::getline(lines, text)) {
        std::smatch match;
        // It has to be an ASSERT: without a match, group 3 would be empty and std::stod would
        // throw.
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        files.push_back(match[1]);
        EXPECT_LT(std::stod(match[3]), 60.0) << text;
    }
    // Comparing the whole list also proves that there is one line per file, in the order of the
    // arguments.
    EXPECT_EQ(files, (std::vector<std::string>{good, bad}));
    EXPECT_EQ(run("check --time").status, 2);
}

// Status 0 is for help and 2 for a command line that names no command, no file or an unknown
// command.
TEST(CheckCommand, HelpAndMisuse) {
    CommandRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("  check    "), std::string::npos);
    EXPECT_EQ(run("").status, 2);
    EXPECT_EQ(run("check").status, 2);
    EXPECT_EQ(run("frobnicate x.wrl").status, 2);
}

}  // namespace
