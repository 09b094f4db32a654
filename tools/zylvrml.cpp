// zylvrml: command-line access to the VRML 1.0 module.
//
//   zylvrml check [--time] FILE...        read each file with the parser
//   zylvrml info [OPTIONS] FILE...        import each file and describe it
//   zylvrml convert [OPTIONS] IN OUT      import IN and write it to OUT
//   zylvrml render [OPTIONS] IN OUT.png   import IN and draw a picture of it
//   zylvrml help [COMMAND], --help, --version
//
// Every command reads its arguments with ZylOptionParser; the help texts
// are in ZylCommandHelp.cpp.

#include <jconfig.h>
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "QvRead.h"
#include "QvTreeSummary.h"
#include "ZylCommandHelp.h"
#include "ZylConvertCommand.h"
#include "ZylInfoCommand.h"
#include "ZylInputCheck.h"
#include "ZylNumericLocale.h"
#include "ZylOptionParser.h"
#include "ZylRenderCommand.h"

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

// Reads one file; prints its line and returns whether it was read completely.
// With showTime the line ends with the seconds that opening and reading took.
bool checkFile(const char *path, bool showTime) {
    const auto start = std::chrono::steady_clock::now();
    const ZylInputProblem problem = ZylCheckInput(path);
    if (problem.found) {
        fprintf(stderr, "zylvrml check: %s\n", problem.message.c_str());
        printf("%s: refused, %s\n", path,
               problem.cannotOpen ? "cannot be opened" : problem.what.c_str());
        return false;
    }
    QvReadResult read = QvReadFile(path);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (!read.opened) {
        fprintf(stderr, "zylvrml check: cannot open %s: %s\n", path, strerror(errno));
        printf("%s: refused, cannot be opened\n", path);
        return false;
    }
    QvTreeSummary summary = QvTreeSummary::of(read.root.get());
    read.root.reset();
    fflush(stderr);
    printf("%s: %s, %ld nodes, %ld coordinates, %ld face indices", path,
           read.complete ? "accepted" : "refused", summary.nodes, summary.coordinates,
           summary.faceIndices);
    if (showTime) printf(", %.3f s", seconds.count());
    putchar('\n');
    fflush(stdout);
    return read.complete;
}

int RunCheckCommand(int argc, const char *const *argv) {
    bool showTime = false;
    ZylOptionParser parser;
    parser.AddFlag("--time", [&showTime] { showTime = true; });
    std::vector<std::string> files;
    const int status = ZylParseArguments("check", parser, argc, argv, files);
    if (status >= 0) return status;
    if (files.empty()) return ZylUsageError("check", "no file given");
    ZylNumericLocaleScope locale;
    bool all = true;
    for (const std::string &file : files) all = checkFile(file.c_str(), showTime) && all;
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
    if (command == "render") return ZylRunRenderCommand(argc - 2, argv + 2);
    fprintf(stderr, "zylvrml: unknown command \"%s\" (see zylvrml --help)\n", argv[1]);
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    // Past the file size limit (ulimit -f) a write fails with EFBIG instead of
    // killing the process, so that the writers can remove their temporary
    // file and the command report the failure.
    signal(SIGXFSZ, SIG_IGN);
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
