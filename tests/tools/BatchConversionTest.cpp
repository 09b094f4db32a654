// convert --out-dir: many files converted into one folder, any number at a
// time with the same result; names kept unique; the progress line only on a
// terminal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ScratchPath.h"
#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

const char kCube[] = "#VRML V1.0 ascii\nSeparator { Cube { } }\n";

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const auto &entry : fs::recursive_directory_iterator(ZYL_CORPUS_DIR)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && path.size() > 4 && path.substr(path.size() - 4) == ".wrl")
            files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BatchConversion, CorpusGivesTheSameFilesWithOneJobOrMany) {
    const std::vector<std::string> corpus = CorpusFiles();
    ASSERT_GT(corpus.size(), 10u);
    std::string inputs;
    for (const std::string &file : corpus) inputs += " " + Quoted(file);
    const std::string one = EmptyScratchFolder("_one");
    const std::string many = EmptyScratchFolder("_many");
    // Read strictly, some corpus files are refused (node types that are not
    // VRML 1.0), so that failures are part of the comparison.
    const CommandRun single =
        Tool("convert --strict --jobs 1 --out-dir " + one + " --format glb" + inputs);
    const CommandRun parallel =
        Tool("convert --strict --out-dir " + many + " --format glb --jobs 8" + inputs);
    EXPECT_EQ(1, single.status);
    EXPECT_EQ(single.status, parallel.status);
    const std::map<std::string, std::string> written = FolderContents(one);
    EXPECT_EQ(written, FolderContents(many));
    const std::size_t failed = corpus.size() - written.size();
    EXPECT_GT(failed, 0u);
    EXPECT_EQ(std::to_string(written.size()) + " of " + std::to_string(corpus.size()) +
                  " files converted into " + one + ", " + std::to_string(failed) + " failed\n",
              single.out);
    // Each failure says why, after the messages of its file, in both runs.
    auto failures = [](const std::string &err) {
        std::vector<std::string> lines;
        for (const std::string &line : Lines(err))
            if (line.find(" could not be imported (") != std::string::npos) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(failed, failures(single.err).size()) << single.err;
    EXPECT_EQ(failures(single.err), failures(parallel.err));
    // Every file is the one a conversion of its own writes.
    const std::string alone = ScratchPath("_alone.glb");
    for (const std::string &file : {corpus.front(), corpus.back()}) {
        std::string name = fs::path(file).stem().string() + ".glb";
        if (!written.count(name)) continue;
        ASSERT_EQ(0, Tool("convert " + Quoted(file) + " " + alone).status);
        EXPECT_EQ(ReadFile(alone), written.at(name)) << file;
    }
}

TEST(BatchConversion, InputsOfTheSameNameGetNumberedOutputs) {
    const std::string in = EmptyScratchFolder("_in");
    fs::create_directories(in + "/a");
    fs::create_directories(in + "/b");
    std::ofstream(in + "/a/x.wrl") << kCube;
    std::ofstream(in + "/b/x.wrl") << "#VRML V1.0 ascii\nSphere { }\n";
    std::ofstream(in + "/x-2.wrl") << "#VRML V1.0 ascii\nCone { }\n";
    ASSERT_EQ(0, RunCommand("gzip -c " + in + "/a/x.wrl > " + in + "/X.WRL.GZ").status);
    const std::string out = ScratchPath("_out");
    fs::remove_all(out);  // made by the command
    const CommandRun run = Tool("convert --out-dir " + out + " --format wrl " + in + "/a/x.wrl " +
                                in + "/b/x.wrl " + in + "/x-2.wrl " + in + "/X.WRL.GZ");
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("4 of 4 files converted into " + out + "\n", run.out);
    const std::map<std::string, std::string> written = FolderContents(out);
    ASSERT_EQ(4u, written.size());
    // In the order given: a/x, b/x, then x-2 (its own name taken), then X.
    const std::pair<const char *, const char *> expected[] = {
        {"x.wrl", "Cube"}, {"x-2.wrl", "Sphere"}, {"x-2-2.wrl", "Cone"}, {"X.wrl", "Cube"}};
    // The VRML export writes a cube as face sets, a sphere and a cone as such.
    for (const auto &[name, shape] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(written.count(name));
        const bool faces = std::string(shape) == "Cube";
        EXPECT_NE(std::string::npos,
                  written.at(name).find(faces ? "IndexedFaceSet" : shape + std::string(" {")));
    }
}

TEST(BatchConversion, ArgumentsAndFoldersThatCannotWork) {
    const std::string cube = WriteScratch(".wrl", kCube);
    const std::string file = WriteScratch("_file", "not a folder");
    const std::string folder = ScratchPath("_folder");
    const struct {
        std::string arguments;
        int status;
        std::string error;
    } cases[] = {
        {"convert --out-dir " + folder + " " + cube, 2,
         "zylvrml convert: --out-dir needs --format"},
        {"convert --out-dir " + folder + " --format glb", 2,
         "zylvrml convert: no input file given"},
        {"convert --out-dir " + folder + " --format obj " + cube, 2,
         "zylvrml convert: --format wants glb, gltf or wrl, not \"obj\""},
        {"convert --out-dir " + folder + " --format glb --jobs 0 " + cube, 2,
         "zylvrml convert: --jobs wants a whole number from 1 to 1024, not \"0\""},
        {"convert --out-dir " + folder + " --format glb --jobs 1025 " + cube, 2,
         "zylvrml convert: --jobs wants a whole number from 1 to 1024, not \"1025\""},
        {"convert --out-dir " + folder + " --format glb --jobs 1024 " + cube, 0, ""},
        {"convert --out-dir " + file + " --format glb " + cube, 1,
         "zylvrml convert: --out-dir " + file + ": Not a directory"},
        {"convert --out-dir " + folder + " --format glb - - ", 2,
         "zylvrml convert: standard input (-) given twice"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = Tool(c.arguments + " < /dev/null");
        EXPECT_EQ(c.status, run.status) << run.err;
        EXPECT_EQ(c.error, FirstLine(run.err));
    }
    // An output that is another input, or its own, is refused; the others
    // are written.
    const std::string same = EmptyScratchFolder("_same");
    fs::create_directories(same + "/sub");
    for (const std::string name : {"/y.wrl", "/z.wrl", "/sub/y.wrl"})
        std::ofstream(same + name) << kCube;
    const CommandRun refused = Tool("convert --out-dir " + same + " --format wrl " + same +
                                    "/sub/y.wrl " + same + "/y.wrl " + same + "/z.wrl");
    EXPECT_EQ(1, refused.status);
    const std::vector<std::string> lines = Lines(refused.err);
    ASSERT_EQ(2u, lines.size()) << refused.err;
    EXPECT_EQ("zylvrml convert: " + same + "/y.wrl: the output is " + same +
                  "/y.wrl, another input; nothing written",
              lines[0]);
    EXPECT_EQ("zylvrml convert: " + same + "/z.wrl: the output is the input file; nothing written",
              lines[1]);
    EXPECT_EQ(std::string(kCube), ReadFile(same + "/y.wrl"));
    EXPECT_NE(std::string(kCube), ReadFile(same + "/y-2.wrl"));
    EXPECT_EQ(0u, ReadFile(same + "/y-2.wrl").find("#VRML V1.0 ascii"));
}

// Runs a command with standard error on a pseudo-terminal and returns what
// the terminal received (a few lines: the terminal holds them all until
// they are read after the command).
std::string OnTerminal(const std::string &before, const std::string &arguments, CommandRun &run) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) return "no terminal";
    std::string received = "no terminal";
    if (grantpt(master) == 0 && unlockpt(master) == 0) {
        const std::string slave = ptsname(master);
        // Held open so that the terminal is not hung up when the command ends.
        const int held = open(slave.c_str(), O_RDWR | O_NOCTTY);
        // Grouped: RunCommand's own redirection of standard error is the group's.
        run = RunCommand(before + " { " + ToolCommand(arguments) + " 2>" + slave + "; }");
        received.clear();
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        char buffer[4096];
        for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(got));
        if (held >= 0) close(held);
    }
    close(master);
    return received;
}

TEST(BatchConversion, ProgressShowsOnATerminalOnly) {
    // Short names: the line is cut at the terminal's width.
    const std::string folder = EmptyScratchFolder("_progress");
    std::ofstream(folder + "/cube.wrl") << kCube;
    std::ofstream(folder + "/bad.wrl") << "#VRML V1.0 ascii\nCube { width x }\n";
    const std::string here = "cd " + Quoted(folder) + " &&";
    for (const std::string &arguments :
         {std::string("check cube.wrl bad.wrl"), std::string("info cube.wrl bad.wrl"),
          std::string("convert --jobs 1 --out-dir out --format glb cube.wrl bad.wrl")}) {
        SCOPED_TRACE(arguments);
        CommandRun run;
        const std::string terminal = OnTerminal(here, arguments, run);
        EXPECT_EQ(1, run.status);
        EXPECT_NE(std::string::npos,
                  terminal.find("\r0/2 files, 0 failed, current: cube.wrl\x1b[K"))
            << terminal;
        EXPECT_NE(std::string::npos, terminal.find("\r1/2 files, 0 failed, current: bad.wrl\x1b[K"))
            << terminal;
        // The line is taken away before each message and at the end.
        EXPECT_NE(std::string::npos, terminal.find("\r\x1b[Kbad.wrl:2: error: ")) << terminal;
        ASSERT_GE(terminal.size(), 4u);
        EXPECT_EQ("\r\x1b[K", terminal.substr(terminal.size() - 4)) << terminal;
        const CommandRun piped = Tool(arguments, "", here);
        EXPECT_EQ(std::string::npos, piped.err.find(" files, ")) << piped.err;
        EXPECT_EQ(std::string::npos, piped.err.find('\r')) << piped.err;
        EXPECT_EQ(run.out, piped.out);
    }
}

}  // namespace
