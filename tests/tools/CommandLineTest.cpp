// zylvrml's command line as a user meets it: every command's help, its
// answer to wrong arguments, the limits of the options at their exact
// boundary, "--", options after the files, --unit and --version.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchPath.h"
#include "ToolRun.h"

namespace {

// The cube has no fields, so it takes VRML's default side of 2 units around the origin. The boxes
// expected in the unit test (-1 to 1, or -1000 to 1000) follow from that, so a size given here
// would break them.
const char kCube[] = "#VRML V1.0 ascii\nCube { }\n";

// A command, the arguments that follow an input file to make a whole
// command line, and an option that takes a value.
struct Command {
    // afterInput is pasted into a shell command as it stands, so its paths must be quoted already.
    // An empty valueOption makes the tests of a missing and an empty value skip the command.
    std::string name, afterInput, valueOption;
};

// The tests of help, unreadable inputs, messages and the README loop over this list, so a row
// added here is held to all of them: it needs a README section and a line in the general help as
// well.
std::vector<Command> Commands() {
    return {{"check", "", ""},
            {"info", "", "--max-reps"},
            {"convert", Quoted(ScratchPath("_out.glb")), "--inline-root"},
            {"render", Quoted(ScratchPath("_out.png")), "--size"}};
}

TEST(CommandLine, EveryCommandAnswersHelpAndWrongArgumentsTheSameWay) {
    const std::string good = WriteScratch("_good.wrl", kCube);
    for (const Command &command : Commands()) {
        SCOPED_TRACE(command.name);
        // The space at the end makes the command's name match as a whole word, not as the
        // beginning of a longer one.
        const std::string usage = "usage: zylvrml " + command.name + " ";
        for (const std::string help : {"--help", "-h"}) {
            const CommandRun run = Tool(command.name + " " + help);
            EXPECT_EQ(0, run.status);
            // A position of 0 means the output starts with the usage line. A text that lacks it
            // gives npos and fails as well.
            EXPECT_EQ(0u, run.out.find(usage)) << run.out;
            EXPECT_EQ("", run.err);
            // Only this command's text: no other command's usage.
            for (const Command &other : Commands())
                if (other.name != command.name) {
                    EXPECT_EQ(std::string::npos, run.out.find("zylvrml " + other.name + " "));
                }
            // "help NAME", "NAME --help" and "NAME -h" must print the same text to the byte.
            EXPECT_EQ(run.out, Tool("help " + command.name).out);
        }
        // The rest of the line is complete, output file included, so the unknown option is the one
        // thing wrong and the message cannot be about a missing argument.
        const CommandRun unknown =
            Tool(command.name + " " + Quoted(good) + " --bogus " + command.afterInput);
        EXPECT_EQ(2, unknown.status);
        const std::vector<std::string> lines = Lines(unknown.err);
        // An assertion rather than an expectation, because both lines are indexed below and a
        // shorter vector would be read past its end.
        ASSERT_EQ(2u, lines.size()) << unknown.err;
        EXPECT_EQ("zylvrml " + command.name + ": unknown option \"--bogus\"", lines[0]);
        EXPECT_EQ(0u, lines[1].find(usage)) << lines[1];
        EXPECT_EQ("", unknown.out);
        if (!command.valueOption.empty()) {
            // The option stands last on the line, so no later argument can be taken as its value.
            const CommandRun missing = Tool(command.name + " " + Quoted(good) + " " +
                                            command.afterInput + " " + command.valueOption);
            EXPECT_EQ(2, missing.status);
            EXPECT_EQ("zylvrml " + command.name + ": " + command.valueOption + " needs a value",
                      FirstLine(missing.err));
            // The shell turns '' into an argument of length zero. The option then has a value, but
            // an empty one, and the message must tell this from no value at all.
            const CommandRun empty = Tool(command.name + " " + Quoted(good) + " " +
                                          command.afterInput + " " + command.valueOption + " ''");
            EXPECT_EQ(2, empty.status);
            EXPECT_EQ("zylvrml " + command.name + ": " + command.valueOption +
                          " needs a value, not an empty one",
                      FirstLine(empty.err));
        }
        // Without any argument the answer still has two lines on standard error, the same shape as
        // for an unknown option. Their wording is not compared here.
        const CommandRun none = Tool(command.name);
        EXPECT_EQ(2, none.status);
        EXPECT_EQ(2u, Lines(none.err).size()) << none.err;
    }
}

// These command lines are well formed and the file is at fault, so the status is 1. Wrong
// arguments give 2 in the other tests.
TEST(CommandLine, UnreadableInputsSayWhyInEveryCommand) {
    const std::string missing = ScratchPath("_missing.wrl");
    const std::string folder = ScratchPath("_folder.wrl");
    // The folder's name ends in .wrl like a real input, so it has to be recognised as a directory
    // by what it is, not by its name.
    std::filesystem::create_directories(folder);
    const std::string empty = WriteScratch("_empty.wrl", "");
    // The length 10 is needed because the text ends in two zero bytes: built from the pointer
    // alone, the string would stop at the first of them and hold 8 bytes, and the message would
    // lack its \x00\x00.
    const std::string binary =
        WriteScratch("_binary.wrl", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    // The message expected for this file quotes its first 16 bytes: 14 up to the equals sign, then
    // the double quote, written as \x22 so that it cannot end the quoted excerpt, then the 1.
    const std::string xml = WriteScratch("_x3d.wrl", "<?xml version=\"1.0\"?>\n<X3D/>\n");
    const struct {
        std::string path, message;
    } inputs[] = {
        {missing, "cannot open " + missing + ": No such file or directory"},
        {folder, folder + ": is a directory"},
        {empty, empty + ": empty file"},
        {binary,
         binary + ": not a VRML file (starts with \"\\x89PNG\\x0d\\x0a\\x1a\\x0a\\x00\\x00\")"},
        {xml, xml + ": not a VRML file (starts with \"<?xml version=\\x221\")"},
    };
    for (const Command &command : Commands()) {
        for (const auto &input : inputs) {
            SCOPED_TRACE(command.name + " " + input.path);
            // The output argument is passed although nothing should be written: without it convert
            // and render would fail on their arguments with status 2 and the input's message would
            // not be reached.
            const CommandRun run =
                Tool(command.name + " " + Quoted(input.path) + " " + command.afterInput);
            EXPECT_EQ(1, run.status);
            EXPECT_EQ("zylvrml " + command.name + ": " + input.message, FirstLine(run.err));
        }
    }
    // check and info still give their line for the file on standard output.
    EXPECT_EQ(folder + ": refused, is a directory\n", Tool("check " + Quoted(folder)).out);
    EXPECT_EQ(empty + ": not imported (empty file)\n", Tool("info " + Quoted(empty)).out);
}

// The largest count accepted is eighteen nines, 10^18 - 1, which fits a signed 64-bit integer. The
// pairs of rows give that value and the next one, or 8192 and 8193 for a picture's side, so a
// comparison off by one fails a row.
TEST(CommandLine, LimitsAreAcceptedUpToTheirLargestValueAndRefusedPastIt) {
    const std::string good = WriteScratch("_good.wrl", kCube);
    const std::string png = Quoted(ScratchPath(".png"));
    const std::string glb = Quoted(ScratchPath(".glb"));
    // GOOD, PNG and GLB stand for paths known only at run time, and expand() fills them in. A
    // negative count is written as --max-reps=-3, with the value attached, so that it is not a
    // separate argument starting with a dash.
    const struct {
        std::string arguments;
        int status;
        std::string error;  // the first line of standard error when refused
    } cases[] = {
        {"info --max-reps 999999999999999999 GOOD", 0, ""},
        {"info --max-reps 1000000000000000000 GOOD", 2,
         "zylvrml info: --max-reps wants a whole number from 1 to 999999999999999999, not "
         "\"1000000000000000000\""},
        {"info --max-reps 0 GOOD", 2,
         "zylvrml info: --max-reps wants a whole number from 1 to 999999999999999999, not \"0\""},
        {"info --max-reps abc GOOD", 2,
         "zylvrml info: --max-reps wants a whole number from 1 to 999999999999999999, not "
         "\"abc\""},
        {"info --max-reps=-3 GOOD", 2,
         "zylvrml info: --max-reps wants a whole number from 1 to 999999999999999999, not "
         "\"-3\""},
        {"info --max-visits 999999999999999999 GOOD", 0, ""},
        {"info --max-visits 1000000000000000000 GOOD", 2,
         "zylvrml info: --max-visits wants a whole number from 1 to 999999999999999999, not "
         "\"1000000000000000000\""},
        {"convert --max-nodes 999999999999999999 GOOD GLB", 0, ""},
        {"convert --max-nodes 0 GOOD GLB", 2,
         "zylvrml convert: --max-nodes wants a whole number from 1 to 999999999999999999, not "
         "\"0\""},
        {"render GOOD PNG --max-drawn 999999999999999999", 0, ""},
        {"render GOOD PNG --max-drawn 0", 2,
         "zylvrml render: --max-drawn wants a whole number from 1 to 999999999999999999, not "
         "\"0\""},
        {"render GOOD PNG --size 8192x1", 0, ""},
        {"render GOOD PNG --size 1x8192", 0, ""},
        {"render GOOD PNG --size 8193x1", 2,
         "zylvrml render: --size wants WIDTHxHEIGHT, each 1 to 8192, not \"8193x1\""},
        {"render GOOD PNG --size 1x8193", 2,
         "zylvrml render: --size wants WIDTHxHEIGHT, each 1 to 8192, not \"1x8193\""},
        {"render GOOD PNG --size 0x0", 2,
         "zylvrml render: --size wants WIDTHxHEIGHT, each 1 to 8192, not \"0x0\""},
        {"render GOOD PNG --size 99999x99999", 2,
         "zylvrml render: --size wants WIDTHxHEIGHT, each 1 to 8192, not \"99999x99999\""},
        {"info --inline-root /nonexistent-folder GOOD", 2,
         "zylvrml info: --inline-root /nonexistent-folder: No such file or directory"},
        {"info --inline-root GOOD GOOD", 2, "zylvrml info: --inline-root GOOD: Not a directory"},
        {"info --unit km GOOD", 2, "zylvrml info: --unit wants m or mm, not \"km\""},
        {"info --json --json GOOD", 2, "zylvrml info: --json given twice"},
        {"info --json=yes GOOD", 2, "zylvrml info: unknown option \"--json=yes\""},
    };
    // Used on the arguments and on the expected error alike. The input's path goes in without
    // shell quotes because the message shows the plain path, so that path must hold no character
    // special to the shell.
    auto expand = [&](std::string text) {
        // Each search starts again from the front, so a value must not contain the name it
        // replaces, or the loop would not end. The names are in capitals and the search heeds
        // case, so "_good.wrl" does not match GOOD. A row may use a name twice, as "--inline-root
        // GOOD GOOD" does.
        for (const auto &[name, value] : {std::pair<std::string, std::string>{"GOOD", good},
                                          std::pair<std::string, std::string>{"PNG", png},
                                          std::pair<std::string, std::string>{"GLB", glb}})
            for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                text.replace(at, name.size(), value);
        return text;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = Tool(expand(c.arguments));
        EXPECT_EQ(c.status, run.status) << run.err;
        // Accepted rows are judged by their status alone; their error text is empty in the table
        // and is not compared.
        if (c.status == 2) {
            EXPECT_EQ(expand(c.error), FirstLine(run.err));
        }
    }
}

// The walk's budget met exactly is enough; one less is not.
TEST(CommandLine, WalkBudgetMetExactlyIsEnough) {
    const std::string good = WriteScratch("_good.wrl", kCube);
    // The number of visits is found by trying 1, 2, 3 and so on until info succeeds, so the test
    // does not depend on how the walk counts. The bound of 1000 ends the loop if no budget is
    // enough, and the assertion after it then stops the test.
    long long needed = 1;
    while (needed < 1000 &&
           Tool("info --max-visits " + std::to_string(needed) + " " + good).status != 0)
        ++needed;
    ASSERT_LT(needed, 1000) << "a cube walks within 1000 visits";
    // needed - 1 is used as a budget below. It must be at least 1, since 0 would be refused as a
    // wrong argument with status 2, not as a walk cut short with status 1.
    ASSERT_GT(needed, 1);
    // The name ends in an underscore because "short" is a keyword.
    const CommandRun short_ = Tool("info --max-visits " + std::to_string(needed - 1) + " " + good);
    EXPECT_EQ(1, short_.status);
    // info reports the cut walk on standard output, as its line about the file. render reports it
    // on standard error, as checked at the end of this test.
    EXPECT_EQ(good + ": imported, too large to walk as drawn\n", short_.out);
    // render walks the same way within the same budget.
    const std::string png = ScratchPath(".png");
    EXPECT_EQ(
        0, Tool("render --size 4x4 --max-visits " + std::to_string(needed) + " " + good + " " + png)
               .status);
    // With the count found through info, render must succeed at needed and fail at one less. A
    // change that makes the two commands count visits differently fails one of these two runs.
    const CommandRun tooSmall = Tool("render --size 4x4 --max-visits " +
                                     std::to_string(needed - 1) + " " + good + " " + png);
    EXPECT_EQ(1, tooSmall.status);
    EXPECT_EQ("zylvrml render: " + good + ": scene too large to walk as drawn\n", tooSmall.err);
}

TEST(CommandLine, OptionsGoAnywhereAndDoubleDashEndsThem) {
    const std::string folder = ScratchPath("_dash");
    std::filesystem::create_directories(folder);
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the tool opens it.
    std::ofstream(folder + "/-x.wrl") << kCube;
    // The tool runs inside the folder so that its argument is the bare name -x.wrl. With the
    // folder in front, the argument would not start with a dash and would prove nothing about
    // "--". The tool's own path must therefore still resolve after the cd.
    const std::string in = "cd " + Quoted(folder) + " && ";
    const CommandRun asFile = RunCommand(in + ZYL_TOOL_PATH + " check --time -- -x.wrl");
    EXPECT_EQ(0, asFile.status);
    EXPECT_EQ(0u, asFile.out.find("-x.wrl: accepted, ")) << asFile.out;
    EXPECT_NE(std::string::npos, asFile.out.find(" s\n")) << asFile.out;
    // The same file without "--" is read as an option and refused, which shows that the run above
    // succeeded because of the "--".
    EXPECT_EQ(2, RunCommand(in + ZYL_TOOL_PATH + " check -x.wrl").status);

    const std::string good = WriteScratch("_good.wrl", kCube);
    const CommandRun timed = Tool("check " + good + " --time");
    EXPECT_EQ(0, timed.status);
    EXPECT_NE(std::string::npos, timed.out.find(" face indices, ")) << timed.out;
    const CommandRun json = Tool("info " + good + " --json");
    EXPECT_EQ(0, json.status);
    EXPECT_EQ(0u, json.out.find("{\"file\": ")) << json.out;
    const std::string png = ScratchPath(".png");
    // Options stand before, between and after the two file names, with the value given both as a
    // separate word and after an equals sign. The line expected below holds the size, the view and
    // both paths, so it shows that the files kept their order.
    const CommandRun render =
        Tool("render --size 20x10 " + good + " --view=top " + png + " --edges");
    EXPECT_EQ(0, render.status) << render.err;
    EXPECT_EQ(png + ": picture of " + good + ", 20 x 10, top view\n", render.out);
}

// The figures are in the scene's millimetres whatever the files' unit: a
// 2-unit cube is 2000 mm in a file in metres, 2 mm in a file in millimetres.
TEST(CommandLine, UnitOptionSetsTheFilesUnitAndWinsOverTheEnvironment) {
    const std::string cube = WriteScratch("_cube.wrl", kCube);
    // These strings are compared with the end of info's output. Starting at ", box " makes the
    // first number match in full, and ending with the newline shows that nothing follows.
    const std::string metres = ", box -1000 -1000 -1000 to 1000 1000 1000 mm\n";
    const std::string millimetres = ", box -1 -1 -1 to 1 1 1 mm\n";
    // The fourth row shows that the variable alone changes the result. Without it the last row,
    // where the option wins, would also pass if the variable were ignored.
    const struct {
        std::string environment, option, box;
    } cases[] = {
        {"", "", metres},
        {"", "--unit m", metres},
        {"", "--unit mm", millimetres},
        {"ZylVrmlUnit=mm", "", millimetres},
        {"ZylVrmlUnit=mm", "--unit m", metres},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.environment + " " + c.option);
        const CommandRun run = Tool("info " + c.option + " " + cube, c.environment);
        ASSERT_EQ(0, run.status) << run.err;
        const std::string &out = run.out;
        // Sizes are unsigned: for an output shorter than the expected ending the subtraction would
        // wrap to a huge position and substr would throw, so the test stops here first.
        ASSERT_GE(out.size(), c.box.size());
        EXPECT_EQ(c.box, out.substr(out.size() - c.box.size())) << out;
    }
    // convert's export undoes the import's scale of the unit given: the
    // written file has the input's coordinates, whatever the environment says.
    for (const std::string unit : {"m", "mm"}) {
        SCOPED_TRACE(unit);
        const std::string out = ScratchPath("_" + unit + ".wrl");
        // The environment names the opposite unit during convert. If either the import or the
        // export followed it instead of the option, the coordinates would be off by a factor of
        // 1000. For mm, the corner at 1 would be written as 0.001 by an export in metres.
        const std::string other = unit == "mm" ? "m" : "mm";
        ASSERT_EQ(
            0,
            Tool("convert --unit " + unit + " " + cube + " " + out, "ZylVrmlUnit=" + other).status);
        const std::string expected = unit == "mm" ? millimetres : metres;
        // The written file is read in the unit it was converted with, so the box is the expected
        // one only if its coordinates equal the input's: 1 stays 1 mm for mm, and 1 becomes 1000
        // mm for m.
        const std::string info = Tool("info --unit " + unit + " " + out).out;
        ASSERT_GE(info.size(), expected.size());
        EXPECT_EQ(expected, info.substr(info.size() - expected.size())) << info;
    }
}

TEST(CommandLine, VersionHelpAndUnknownCommands) {
    for (const std::string option : {"--version", "-V"}) {
        const CommandRun run = Tool(option);
        EXPECT_EQ(0, run.status);
        const std::vector<std::string> lines = Lines(run.out);
        // At least three lines, as the first three are indexed below. Further lines may follow
        // without failing the test.
        ASSERT_GE(lines.size(), 3u) << run.out;
        EXPECT_EQ(std::string("zylvrml ") + ZYL_PROJECT_VERSION, lines[0]);
        // The libraries are matched up to their major version, so a newer 1.x of either passes.
        EXPECT_EQ(0u, lines[1].find("zlib 1.")) << lines[1];
        EXPECT_EQ(0u, lines[2].find("libpng 1.")) << lines[2];
    }
    const CommandRun overview = Tool("--help");
    EXPECT_EQ(0, overview.status);
    // The newline and two spaces tie the match to the start of a line in the list of commands, so
    // a name merely mentioned in a sentence does not count.
    for (const Command &command : Commands())
        EXPECT_NE(std::string::npos, overview.out.find("\n  " + command.name + " "))
            << command.name;
    EXPECT_NE(std::string::npos, overview.out.find("zylvrml help COMMAND"));
    EXPECT_EQ(overview.out, Tool("help").out);
    EXPECT_EQ(overview.out, Tool("-h").out);

    // Whether the word is given as a command or as the subject of help, the whole of standard
    // error is the same single line, which quotes just that word.
    for (const std::string arguments : {"frobnicate x.wrl", "help frobnicate"}) {
        const CommandRun unknown = Tool(arguments);
        EXPECT_EQ(2, unknown.status);
        EXPECT_EQ("zylvrml: unknown command \"frobnicate\" (see zylvrml --help)\n", unknown.err);
        EXPECT_EQ("", unknown.out);
    }
}

// The module's messages, as every command prints them: one line each, naming
// the file (an inlined one too) and the line, in the module's wording.
TEST(CommandLine, MessagesNameTheirFileAndLine) {
    const std::string folder = EmptyScratchFolder("_messages");
    const std::string bad = folder + "/bad.wrl";
    // A value that cannot be read is an error, leniently read or not.
    std::ofstream(bad) << "#VRML V1.0 ascii\nSeparator {\nCube { width x }\n}\n";
    // The Cube with the unreadable width is on the third line of the file, hence the 3. The
    // message comes first in every command, before anything the command itself says about the
    // failure.
    for (const Command &command : Commands()) {
        SCOPED_TRACE(command.name);
        const CommandRun run = Tool(command.name + " " + bad + " " + command.afterInput);
        EXPECT_EQ(1, run.status);
        EXPECT_EQ(bad + ":3: error: Couldn't read value for field \"width\"", FirstLine(run.err))
            << run.err;
    }
    const std::string world = folder + "/world.wrl";
    std::ofstream(world) << "#VRML V1.0 ascii\nSeparator {\nTexture2 { filename \"tex.jpg\" }\n"
                            "Cube { }\nWWWInline { name \"bad.wrl\" }\n}\n";
    // The file exists but holds plain text, so the warning is about its content and not about a
    // missing file.
    std::ofstream(folder + "/tex.jpg") << "no picture";
    const std::string two = folder + "/two.wrl";
    std::ofstream(two) << "#VRML V1.0 ascii\nCube { }\nSphere { }\n";
    const std::string truncated = folder + "/cut.wrl.gz";
    // gzip's header with the stored name world.wrl takes 20 of the 30 bytes (10 fixed, 9 for the
    // name and a closing zero). About 10 bytes of compressed data remain, too few to give the VRML
    // header line, hence the two errors expected.
    ASSERT_EQ(0, RunCommand("gzip -c " + world + " | head -c 30 > " + truncated).status);
    // The lines are the whole of standard error, compared in order. An extra message, a missing
    // one or a different order fails the row, such as bad.wrl's errors coming after the warning
    // that the inline is refused.
    const struct {
        std::string arguments;
        std::vector<std::string> lines;  // standard error
    } cases[] = {
        {"info " + world,
         {world + ":3: warning: texture: cannot use \"" + folder +
              "/tex.jpg\": not a JPEG, PNG or GIF picture",
          bad + ":3: error: Couldn't read value for field \"width\"",
          bad + ":4: error: VRML files does not contain any recognized nodes",
          world + ":5: warning: inline: \"" + bad + "\" is refused by the parser"}},
        // A read error whose text says it is a warning is one.
        {"check " + two, {two + ":4: warning: This file contains more than one node"}},
        // A message about no line names the file alone.
        {"check " + truncated,
         {truncated + ":1: error: File does not have a valid header string",
          truncated + ": error: the gzip-compressed file is truncated or corrupt (unexpected end "
                      "of file)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(c.lines, Lines(Tool(c.arguments).err));
    }
}

// Every command fails with status 1 for a scene beyond what it can walk:
// each level uses the one below three times, 3^60 cubes drawn.
TEST(CommandLine, SceneTooLargeToWalkFailsInEveryCommandThatWalks) {
    std::string levels = "#VRML V1.0 ascii\nSeparator {\nDEF L0 Group { Cube { } }\n";
    // Levels go upwards because USE needs a name already defined. L1 holds L0 three times, so 3
    // cubes, L2 holds 9 and L60 holds 3^60, while the file grows by one line a level.
    for (int level = 1; level <= 60; ++level) {
        const std::string below = " USE L" + std::to_string(level - 1);
        levels += "DEF L" + std::to_string(level) + " Group {" + below + below + below + " }\n";
    }
    // The closing brace belongs to the Separator opened before the loop.
    const std::string path = WriteScratch(".wrl", levels + "}\n");
    const std::string png = ScratchPath(".png");
    // A picture left by an earlier run would make the check that none was written fail. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(png);
    const CommandRun render = Tool("render --max-visits 100000 " + path + " " + png);
    EXPECT_EQ(1, render.status);
    // The items a picture would draw are measured first, through the shared
    // levels, so render answers by its drawing limit before any walk.
    EXPECT_EQ("zylvrml render: " + path +
                  ": scene too large to draw: more than 5000000 triangles, points and reps "
                  "(--max-drawn raises the limit), no picture written\n",
              render.err);
    EXPECT_EQ("", render.out);
    EXPECT_FALSE(std::filesystem::exists(png));
    // info draws nothing, so here the budget of 100000 visits is what stops it, and the result is
    // its usual line on standard output with status 1.
    const CommandRun info = Tool("info --max-visits 100000 " + path);
    EXPECT_EQ(1, info.status);
    EXPECT_EQ(path + ": imported, too large to walk as drawn\n", info.out);
}

// The README shows each command's help as --help prints it.
TEST(CommandLine, ReadmeShowsEachCommandsHelp) {
    // The path is joined from two adjacent string literals, so ZYL_SOURCE_DIR has to be defined as
    // a quoted string. A README that cannot be opened reads as empty, which the assertion below
    // catches.
    std::ifstream file(ZYL_SOURCE_DIR "/README.md");
    // The extra parentheses around the first iterator are needed: without them the compiler would
    // take the line for the declaration of a function.
    const std::string readme((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(readme.empty());
    for (const Command &command : Commands()) {
        SCOPED_TRACE(command.name);
        const CommandRun help = Tool(command.name + " --help");
        // The help must appear in one unbroken piece, line breaks and spacing included, so a
        // change to a command's help needs the same change in the README.
        EXPECT_NE(std::string::npos, readme.find(help.out)) << help.out;
    }
}

}  // namespace
