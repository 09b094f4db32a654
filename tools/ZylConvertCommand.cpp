/*
 * Converts one input to one output, or a batch of inputs into a folder, depending on whether the
 * arguments named a folder. Parse fills one ConvertArguments through the option parser's callbacks
 * and returns -1 to go on or an exit status to stop with. The command then settles the output
 * format, reads standard input if it is named, makes the folder and puts the unit in the
 * environment, in that order and before a conversion starts. Both kinds of conversion borrow the
 * same standard input object by pointer, so it has to outlive them.
 */
#include "ZylConvertCommand.h"

#include "ZylBatchConversion.h"
#include "ZylCommandHelp.h"
#include "ZylFileConversion.h"
#include "ZylImportOptions.h"
#include "ZylMessagePrinter.h"
#include "ZylOutputFormat.h"
#include "ZylStandardStreams.h"
#include "ZylVrml.h"
#include "ZylVrmlOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The most conversions at a time that --jobs takes.
constexpr long long kMostJobs = 1024;

// What the command line chose, with the defaults that hold when an option is absent. A null format
// means that the output's name decides, which only a single conversion allows, and an empty folder
// means a single conversion.
struct ConvertArguments {
    ZylVrmlImportOptions options = ZylToolImportOptions();
    std::string unit;
    const ZylOutputFormat *format = nullptr;
    std::string folder;
    long long jobs = 0;  // 0: one per core
    long long maxNodes = ZylGltfDefaultNodeLimit;
    std::vector<std::string> files;
};

// -1 when the arguments were read, else the exit status.
int Parse(int argc, char **argv, ConvertArguments &arguments) {
    // The callbacks below hold references into the caller's arguments, and the parser ends with
    // this function, so none of them outlives what it writes to.
    ZylOptionParser parser;
    ZylAddImportOptions(parser, arguments.options, &arguments.unit);
    parser.AddValue("--format", [&arguments](const std::string &value, std::string &error) {
        arguments.format = ZylOutputFormat::Named(value);
        if (!arguments.format) error = "--format wants glb, gltf or wrl, not \"" + value + "\"";
        return arguments.format != nullptr;
    });
    parser.AddValue("--out-dir", [&arguments](const std::string &value, std::string &) {
        arguments.folder = value;
        return true;
    });
    parser.AddValue("--jobs", [&arguments](const std::string &value, std::string &error) {
        // The range starts at 1, so a jobs value of 0 after parsing can only mean that the option
        // was not given.
        return ZylReadCount("--jobs", value, 1, kMostJobs, arguments.jobs, error);
    });
    parser.AddValue("--max-nodes", [&arguments](const std::string &value, std::string &error) {
        return ZylReadCount("--max-nodes", value, 1, kZylLargestCount, arguments.maxNodes, error);
    });
    const int status = ZylParseArguments("convert", parser, argc, argv, arguments.files);
    if (status >= 0) return status;
    const std::vector<std::string> &files = arguments.files;
    // With a folder every name is an input, so there is no output name to tell the format from and
    // --format is required.
    if (!arguments.folder.empty()) {
        if (files.empty()) return ZylUsageError("convert", "no input file given");
        if (!arguments.format) return ZylUsageError("convert", "--out-dir needs --format");
        return -1;
    }
    // The third name is read only when there are more than two: "a.wrl b.glb c.glb" is refused for
    // "c.glb", while "a.wrl" alone gets the first message.
    if (files.size() != 2)
        return ZylUsageError("convert", files.size() < 2
                                            ? "give an input and an output file"
                                            : "unexpected argument \"" + files[2] + "\"");
    if (ZylIsStandardStream(files[1]) && !arguments.format)
        return ZylUsageError("convert", "standard output (-) needs --format");
    return -1;
}

// The output folder, made when missing; false after saying why not.
bool MakeFolder(const std::string &folder) {
    // The error_code overloads report a failure instead of throwing. A folder that exists already
    // is no error here, so running a batch again into the same folder works.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second test catches a path that exists but is no folder. It can fail without setting an
    // error, and the message then falls back to not_a_directory.
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    fprintf(stderr, "zylvrml convert: --out-dir %s: %s\n", folder.c_str(),
            (error ? error : std::make_error_code(std::errc::not_a_directory)).message().c_str());
    return false;
}

}  // namespace

int ZylRunConvertCommand(int argc, char **argv) {
    ConvertArguments arguments;
    const int status = Parse(argc, argv, arguments);
    if (status >= 0) return status;
    const std::vector<std::string> &files = arguments.files;
    const bool batch = !arguments.folder.empty();
    if (!batch && !arguments.format) {
        // Before the import, so that a mistyped name costs nothing.
        arguments.format = ZylOutputFormat::ForPath(files[1]);
        if (!arguments.format) {
            fprintf(stderr,
                    "zylvrml convert: %s: unknown output format; name the output .wrl (VRML "
                    "1.0), .glb (binary glTF 2.0) or .gltf (glTF 2.0), or give --format\n",
                    files[1].c_str());
            return 1;
        }
    }
    ZylStandardInput standardInput;
    // A single conversion's second name is its output.
    const int unread =
        standardInput.ReadWhenNamed("convert", batch ? files : std::vector<std::string>{files[0]});
    if (unread >= 0) return unread;
    // Made only after the arguments and standard input were accepted, so that a refused command
    // leaves no new folder behind.
    if (batch && !MakeFolder(arguments.folder)) return 1;
    // The writers take the unit from the environment only: the command
    // line's unit is set there for them (before any thread starts), so that
    // the export undoes the import's scale.
    if (!arguments.unit.empty()) setenv("ZylVrmlUnit", arguments.unit.c_str(), 1);
    // The import's messages come with its result, each printed with its file.
    const ZylMessageSinkScope quiet([](const std::string &) {});

    if (batch) {
        ZylBatchConversion conversion;
        conversion.inputs = files;
        conversion.folder = arguments.folder;
        conversion.format = arguments.format;
        const unsigned cores = std::thread::hardware_concurrency();
        // hardware_concurrency may return 0 when the count is unknown, which becomes one job. With
        // 8 reported and no --jobs there are 8 jobs; with --jobs 3 there are 3.
        conversion.jobs = arguments.jobs ? arguments.jobs : (cores ? cores : 1);
        conversion.options = arguments.options;
        conversion.maxNodes = arguments.maxNodes;
        conversion.standardInput = &standardInput;
        return conversion.Run();
    }
    ZylFileConversion conversion;
    conversion.input = files[0];
    conversion.output = files[1];
    conversion.format = arguments.format;
    conversion.options = &arguments.options;
    conversion.maxNodes = arguments.maxNodes;
    conversion.standardInput = &standardInput;
    const ZylFileConversion::Outcome outcome = conversion.Run();
    // Printed after a success too, since the report also holds the import's messages and the line
    // of what was left out.
    fputs(outcome.report.c_str(), stderr);
    return outcome.converted ? 0 : 1;
}
