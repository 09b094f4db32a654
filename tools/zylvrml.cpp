// zylvrml: command-line access to the VRML 1.0 module.
//
//   zylvrml check [--time] [--lenient] FILE...  read each file with the parser
//                                         (VRML 1.0 or VRML97)
//   zylvrml info [OPTIONS] FILE...        import each file and describe it
//   zylvrml convert [OPTIONS] IN OUT      import IN and write it to OUT
//   zylvrml convert --out-dir DIR --format FMT [OPTIONS] IN...
//                                         convert many files into DIR
//   zylvrml render [OPTIONS] IN OUT.png   import IN and draw a picture of it
//   zylvrml help [COMMAND], --help, --version
//
// Every command reads its arguments with ZylOptionParser; the help texts
// are in ZylCommandHelp.cpp. "-" names standard input or output
// (ZylStandardStreams.h); the module's messages are printed as FILE:LINE
// lines (ZylMessagePrinter.h).

#include <jconfig.h>
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "QvGzipInflate.h"
#include "QvMessageSink.h"
#include "QvRead.h"
#include "QvTreeSummary.h"
#include "Vrml97LocalFiles.h"
#include "Vrml97Reader.h"
#include "Vrml97SceneSummary.h"
#include "ZylCommandHelp.h"
#include "ZylConvertCommand.h"
#include "ZylInfoCommand.h"
#include "ZylInputCheck.h"
#include "ZylMessagePrinter.h"
#include "ZylNumericLocale.h"
#include "ZylOptionParser.h"
#include "ZylProgressLine.h"
#include "ZylRenderModule.h"
#include "ZylStandardStreams.h"

namespace {

#define ZYL_TEXT(token) #token
#define ZYL_EXPANDED_TEXT(token) ZYL_TEXT(token)

// The tool's version and those of the libraries it was built with (and,
// where the library tells, the one it runs with).
void PrintVersion() {
    printf("zylvrml %s\n", ZYL_PROJECT_VERSION);
    printf("zlib %s (built with %s)\n", zlibVersion(), ZLIB_VERSION);
    printf("libpng %s (built with %s)\n", png_get_libpng_ver(nullptr), PNG_LIBPNG_VER_STRING);
#ifdef LIBJPEG_TURBO_VERSION
    printf("libjpeg-turbo %s\n", ZYL_EXPANDED_TEXT(LIBJPEG_TURBO_VERSION));
#else
    printf("libjpeg %d\n", JPEG_LIB_VERSION);
#endif
#ifdef ZYL_TINYGLTF_VERSION
    printf("tinygltf %s\n", ZYL_TINYGLTF_VERSION);
#endif
}

// The line of one checked file, with its counts.
std::string CheckLine(const std::string &shown, bool complete, long nodes, long coordinates,
                      long faceIndices, bool showTime, std::chrono::duration<double> seconds) {
    char line[256];
    snprintf(line, sizeof line, ": %s, %ld nodes, %ld coordinates, %ld face indices",
             complete ? "accepted" : "refused", nodes, coordinates, faceIndices);
    std::string text = shown + line;
    if (showTime) {
        snprintf(line, sizeof line, ", %.3f s", seconds.count());
        text += line;
    }
    return text + "\n";
}

// A VRML97 file, read with the VRML97 reader (EXTERNPROTOs from local
// files); its line counts the scene's nodes after PROTO expansion.
bool checkVrml97File(const std::string &path, const ZylStandardInput &standardInput,
                     bool fromStandardInput, bool showTime, const QvReadOptions &readOptions,
                     std::chrono::steady_clock::time_point start, ZylProgressLine &progress,
                     const std::string &shown) {
    Vrml97ReadOptions options;
    options.lenient = readOptions.lenient;
    options.maxInflatedBytes = readOptions.maxInflatedBytes;
    options.externProto = Vrml97LocalFiles::Serve;
    Vrml97Scene scene;
    bool opened = true;
    errno = 0;
    bool complete = false;
    if (fromStandardInput) {
        // Standard input is held as it came; a gzip stream is inflated here.
        const std::string &bytes = standardInput.Bytes();
        if (!QvIsGzip(bytes)) {
            complete = Vrml97ReadText(bytes, shown, options, scene);
        } else {
            const QvInflatedText inflated = QvInflateGzip(bytes, readOptions.maxInflatedBytes);
            if (inflated.complete)
                complete = Vrml97ReadText(inflated.text, shown, options, scene);
            else
                QvPostMessage(QvGzipReadError(inflated.error, inflated.overLimit));
        }
    } else {
        complete = Vrml97ReadFile(path, options, scene, opened);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!opened) {
        progress.Print(stderr, "zylvrml check: cannot open " + shown + ": " +
                                   strerror(errno ? errno : ENOENT) + "\n");
        progress.Print(stdout, shown + ": refused, cannot be opened\n");
        return false;
    }
    const Vrml97SceneSummary summary = Vrml97SceneSummary::Of(scene);
    progress.Print(stdout, CheckLine(shown, complete, summary.nodes, summary.coordinates,
                                     summary.faceIndices, showTime, seconds));
    return complete;
}

// Reads one file ("-": standard input, read whole beforehand into
// `standardInput`); prints its line and returns whether it was read
// completely. With showTime the line ends with the seconds that opening and
// reading took. The parser's messages arrive at the sink as FILE:LINE lines
// of `shown`.
bool checkFile(const std::string &path, const ZylStandardInput &standardInput, bool showTime,
               const QvReadOptions &readOptions, ZylProgressLine &progress, std::string &shown) {
    const bool fromStandardInput = ZylIsStandardStream(path);
    shown = fromStandardInput ? kZylStandardInputName : path;
    const auto start = std::chrono::steady_clock::now();
    const ZylInputProblem problem =
        fromStandardInput ? ZylCheckInputStart(shown, standardInput.Bytes()) : ZylCheckInput(path);
    if (problem.vrml97)
        return checkVrml97File(path, standardInput, fromStandardInput, showTime, readOptions, start,
                               progress, shown);
    if (problem.found) {
        progress.Print(stderr, "zylvrml check: " + problem.message + "\n");
        progress.Print(stdout, shown + ": refused, " +
                                   (problem.cannotOpen ? "cannot be opened" : problem.what) + "\n");
        return false;
    }
    errno = 0;
    QvReadResult read = fromStandardInput ? QvReadBuffer(standardInput.Bytes().data(),
                                                         standardInput.Bytes().size(), readOptions)
                                          : QvReadFile(path.c_str(), readOptions);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!read.opened) {
        progress.Print(stderr, "zylvrml check: cannot open " + shown + ": " +
                                   strerror(errno ? errno : ENOENT) + "\n");
        progress.Print(stdout, shown + ": refused, cannot be opened\n");
        return false;
    }
    QvTreeSummary summary = QvTreeSummary::of(read.root.get());
    read.root.reset();
    progress.Print(stdout, CheckLine(shown, read.complete, summary.nodes, summary.coordinates,
                                     summary.faceIndices, showTime, seconds));
    return read.complete;
}

int RunCheckCommand(int argc, const char *const *argv) {
    bool showTime = false;
    QvReadOptions readOptions;
    ZylOptionParser parser;
    parser.AddFlag("--time", [&showTime] { showTime = true; });
    parser.AddFlag("--lenient", [&readOptions] { readOptions.lenient = true; });
    std::vector<std::string> files;
    const int status = ZylParseArguments("check", parser, argc, argv, files);
    if (status >= 0) return status;
    if (files.empty()) return ZylUsageError("check", "no file given");
    ZylStandardInput standardInput;
    const int unread = standardInput.ReadWhenNamed("check", files);
    if (unread >= 0) return unread;
    ZylNumericLocaleScope locale;
    ZylProgressLine progress(files.size());
    std::string current;
    const ZylMessageSinkScope sink([&progress, &current](const std::string &text) {
        progress.Print(stderr, ZylMessageLine(current, ZylPostedMessage::Parse(text)));
    });
    bool all = true;
    for (const std::string &file : files) {
        progress.Started(file);
        const bool accepted =
            checkFile(file, standardInput, showTime, readOptions, progress, current);
        progress.Finished(!accepted);
        all = accepted && all;
    }
    return all ? 0 : 1;
}

// zylvrml help [COMMAND]
int RunHelp(int argc, const char *const *argv) {
    if (argc == 0) {
        ZylPrintOverview(stdout);
        return 0;
    }
    if (argc > 1)
        return ZylUsageError("help", "unexpected argument \"" + std::string(argv[1]) + "\"");
    const ZylCommandHelp *help = ZylFindCommandHelp(argv[0]);
    if (!help) {
        fprintf(stderr, "zylvrml: unknown command \"%s\" (see zylvrml --help)\n", argv[0]);
        return 2;
    }
    ZylPrintCommandHelp(*help, stdout);
    return 0;
}

// One command: the arguments after its name.
int RunCommand(const std::string &command, int argc, char **argv) {
    if (command == "check") return RunCheckCommand(argc - 2, argv + 2);
    if (command == "info") return ZylRunInfoCommand(argc - 2, argv + 2);
    if (command == "convert") return ZylRunConvertCommand(argc - 2, argv + 2);
    if (command == "render") return ZylRunRenderModule(argc - 2, argv + 2);
    fprintf(stderr, "zylvrml: unknown command \"%s\" (see zylvrml --help)\n", argv[1]);
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    // Past the file size limit (ulimit -f) a write fails with EFBIG instead of
    // killing the process, so that the writers can remove their temporary
    // file and the command report the failure.
    signal(SIGXFSZ, SIG_IGN);
#if defined(__GLIBC__)
    // Blocks of a MiB and more are mapped apart and given back when freed.
    // Left to itself, glibc raises that threshold to the largest block freed
    // so far (the parsed lists of a large face set, tens of MiB), and the
    // rep's arrays made afterwards then come from heaps that keep what they
    // once held: about a fifth more memory at the peak of a large import.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    if (argc < 2) {
        ZylPrintOverview(stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") return RunHelp(0, nullptr);
    if (command == "help") return RunHelp(argc - 2, argv + 2);
    if (command == "--version" || command == "-V") {
        PrintVersion();
        return 0;
    }
    try {
        return RunCommand(command, argc, argv);
    } catch (const std::bad_alloc &) {
        // Out of memory in a walk or a writer (the import and the writers
        // answer it themselves): the outputs being written are removed as
        // their owners go.
        fprintf(stderr, "zylvrml %s: out of memory\n", command.c_str());
        return 1;
    }
}
