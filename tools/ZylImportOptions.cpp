#include "ZylImportOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

const char kZylImportOptionsUsage[] =
    "  --inline, --no-inline\n"
    "           read the files that WWWInline nodes name, relative to the file naming\n"
    "           them (the default), or convert every WWWInline to nothing; warnings\n"
    "           about inlines go to standard error.\n"
    "  --inline-root DIR\n"
    "           read only inlined files whose real path lies inside DIR (for\n"
    "           untrusted input: \"..\" and symbolic links cannot leave it); any other\n"
    "           inline converts to nothing. DIR must be an existing folder.\n"
    "  --unit m|mm\n"
    "           the unit of the files: m, metres, scaled by 1000 into the scene's\n"
    "           millimetres (the default), or mm, millimetres, not scaled. It wins\n"
    "           over the environment variable ZylVrmlUnit (\"mm\" there is the same\n"
    "           as --unit mm).\n"
    "  --max-inflated BYTES\n"
    "           the most bytes a gzip-compressed file may inflate to, 1 to\n"
    "           999999999999999999 (default 4294967296, 4 GiB); a file that inflates\n"
    "           to more is not imported (\"read failed: the gzip-compressed file\n"
    "           inflates to more than BYTES bytes\").\n";

ZylVrmlImportOptions ZylToolImportOptions() {
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    options.inlineRoot.clear();
    return options;
}

void ZylAddImportOptions(ZylOptionParser &parser, ZylVrmlImportOptions &options,
                         std::string *unit) {
    parser.AddFlag("--inline", [&options] { options.followInlines = true; });
    parser.AddFlag("--no-inline", [&options] { options.followInlines = false; });
    parser.AddValue("--inline-root", [&options](const std::string &dir, std::string &error) {
        struct stat status {};
        if (stat(dir.c_str(), &status) != 0) {
            error = "--inline-root " + dir + ": " + std::strerror(errno);
            return false;
        }
        if (!S_ISDIR(status.st_mode)) {
            error = "--inline-root " + dir + ": " + std::strerror(ENOTDIR);
            return false;
        }
        options.inlineRoot = dir;
        return true;
    });
    parser.AddValue("--max-inflated", [&options](const std::string &value, std::string &error) {
        long long bytes = 0;
        if (!ZylReadCount("--max-inflated", value, 1, kZylLargestCount, bytes, error)) return false;
        options.maxInflatedBytes = static_cast<unsigned long long>(bytes);
        return true;
    });
    parser.AddValue("--unit", [&options, unit](const std::string &name, std::string &error) {
        if (name != "m" && name != "mm") {
            error = "--unit wants m or mm, not \"" + name + "\"";
            return false;
        }
        options.unitScale = name == "mm" ? 1.0f : 1000.0f;
        if (unit) *unit = name;
        return true;
    });
}
