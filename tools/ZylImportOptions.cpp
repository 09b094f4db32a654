/*
 * Turns the shared import options of the command line into fields of a ZylVrmlImportOptions, and
 * decides which of an import's messages and summary lines are shown. A command starts from
 * ZylToolImportOptions, lets ZylAddImportOptions register callbacks that overwrite single fields,
 * and then parses. --quiet is the exception: it sets a flag for the whole process instead of a
 * field, and the message functions read that flag. Parsing therefore has to be finished before
 * they are asked about a message.
 */
#include "ZylImportOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Set by --quiet and never set back, so it holds for the rest of the process. It is a plain bool
// without a lock, so it must not change once conversions run on several threads.
bool warningsSilenced = false;

void SilenceWarnings() { warningsSilenced = true; }

}  // namespace

// The defaults and ranges in this text are written out by hand. A change to ZylToolImportOptions
// or to a range in ZylAddImportOptions needs the same change here.
const char kZylImportOptionsUsage[] =
    "  --inline, --no-inline\n"
    "           read the files that WWWInline nodes name, relative to the file naming\n"
    "           them (the default), or convert every WWWInline to nothing; warnings\n"
    "           about inlines go to standard error.\n"
    "  --inline-root DIR\n"
    "           read only inlined files whose real path lies inside DIR (for\n"
    "           untrusted input: \"..\" and symbolic links cannot leave it); any other\n"
    "           inline converts to nothing. DIR must be an existing folder.\n"
    "  --textures content|jpg-names\n"
    "           how texture files are read: content, any name, its format (JPEG, PNG,\n"
    "           GIF) told by its first bytes, looked for beside the file naming it\n"
    "           first, and face sets textured by their own texture coordinates (the\n"
    "           default); or jpg-names, only names ending in \"jpg\", as JPEG, and\n"
    "           the default texture mapping everywhere.\n"
    "  --unit m|mm\n"
    "           the unit of the files: m, metres, scaled by 1000 into the scene's\n"
    "           millimetres (the default), or mm, millimetres, not scaled. It wins\n"
    "           over the environment variable ZylVrmlUnit (\"mm\" there is the same\n"
    "           as --unit mm).\n"
    "  --lenient, --strict\n"
    "           skip what the reader does not know (a field a node does not have, a\n"
    "           node type without a fields description, an enumeration value) with\n"
    "           one warning per kind (the default), or refuse such a file.\n"
    "  --quiet  print no warnings and no line naming what was left out.\n"
    "  --max-inflated BYTES\n"
    "           the most bytes a gzip-compressed file may inflate to, 1 to\n"
    "           999999999999999999 (default 4294967296, 4 GiB); a file that inflates\n"
    "           to more is not imported (\"read failed: the gzip-compressed file\n"
    "           inflates to more than BYTES bytes\").\n"
    "  --max-import-bytes BYTES\n"
    "           the most bytes the scene's reps may take in memory, by the import's\n"
    "           estimate, 1 to 999999999999999999 (default 1500000000); a scene\n"
    "           that takes more is not imported (\"scene too large: more than BYTES\n"
    "           bytes of reps\").\n"
    "  --threads N\n"
    "           the threads the import, and convert's VRML writer, may use, 0 to\n"
    "           1024: 0, one per hardware thread (the default), 1 the tool's own\n"
    "           alone; the result is the same for every count.\n";

// The four fields set here replace whatever the settings say; the others, such as the limits, keep
// the value of the settings until an option on the command line changes them.
ZylVrmlImportOptions ZylToolImportOptions() {
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    options.inlineRoot.clear();
    options.lenient = true;
    options.texturesByContent = true;
    return options;
}

// The callbacks keep references to the options and the unit pointer, so both must stay valid until
// the parser has run. Opposite flags write the same field, so the later one wins: "--inline
// --no-inline" ends with inlines not followed.
void ZylAddImportOptions(ZylOptionParser &parser, ZylVrmlImportOptions &options,
                         std::string *unit) {
    parser.AddFlag("--inline", [&options] { options.followInlines = true; });
    parser.AddFlag("--no-inline", [&options] { options.followInlines = false; });
    parser.AddFlag("--lenient", [&options] { options.lenient = true; });
    parser.AddFlag("--strict", [&options] { options.lenient = false; });
    parser.AddFlag("--quiet", SilenceWarnings);
    parser.AddValue("--inline-root", [&options](const std::string &dir, std::string &error) {
        // stat follows symbolic links, so a link to a folder is accepted as the root.
        struct stat status {};
        if (stat(dir.c_str(), &status) != 0) {
            error = "--inline-root " + dir + ": " + std::strerror(errno);
            return false;
        }
        // stat succeeded here, so errno holds no reason for the refusal and ENOTDIR supplies the
        // wording.
        if (!S_ISDIR(status.st_mode)) {
            error = "--inline-root " + dir + ": " + std::strerror(ENOTDIR);
            return false;
        }
        // Stored as it was typed and only after both tests, so a refused folder leaves the earlier
        // value in place.
        options.inlineRoot = dir;
        return true;
    });
    parser.AddValue("--textures", [&options](const std::string &rule, std::string &error) {
        if (rule != "content" && rule != "jpg-names") {
            error = "--textures wants content or jpg-names, not \"" + rule + "\"";
            return false;
        }
        options.texturesByContent = rule == "content";
        return true;
    });
    parser.AddValue("--max-inflated", [&options](const std::string &value, std::string &error) {
        // Read into a signed local because ZylReadCount fills a long long while the field is
        // unsigned. The lower bound of 1 keeps a negative number from turning into a huge limit in
        // the cast.
        long long bytes = 0;
        if (!ZylReadCount("--max-inflated", value, 1, kZylLargestCount, bytes, error)) return false;
        options.maxInflatedBytes = static_cast<unsigned long long>(bytes);
        return true;
    });
    parser.AddValue("--max-import-bytes", [&options](const std::string &value, std::string &error) {
        return ZylReadCount("--max-import-bytes", value, 1, kZylLargestCount,
                            options.maxImportBytes, error);
    });
    parser.AddValue("--threads", [&options](const std::string &value, std::string &error) {
        long long threads = 0;
        // Unlike the byte limits this range includes 0, which asks for one thread per hardware
        // thread. The upper bound of 1024 means that the cast to unsigned loses nothing.
        if (!ZylReadCount("--threads", value, 0, 1024, threads, error)) return false;
        options.threads = static_cast<unsigned>(threads);
        return true;
    });
    parser.AddValue("--unit", [&options, unit](const std::string &name, std::string &error) {
        if (name != "m" && name != "mm") {
            error = "--unit wants m or mm, not \"" + name + "\"";
            return false;
        }
        // The scale takes file lengths to millimetres: a length of 2 becomes 2000 with m and stays
        // 2 with mm.
        options.unitScale = name == "mm" ? 1.0f : 1000.0f;
        // The name is kept beside the scale for a caller that has to pass the unit on, as convert
        // does for its writers. It stays untouched when the option is absent, so an empty name
        // tells the default from an explicit "m".
        if (unit) *unit = name;
        return true;
    });
}

// Under --quiet only warnings are held back; messages of other kinds, which may explain a failed
// import, still appear.
bool ZylShowsMessage(const ZylVrmlMessage &message) {
    return !warningsSilenced || message.kind != ZylVrmlMessage::Kind::Warning;
}

// Counts the warnings that --quiet hides as well, so the figure does not depend on what was
// printed. Each comparison adds 0 or 1.
long ZylWarningCount(const ZylVrmlImportResult &result) {
    long count = 0;
    for (const ZylVrmlMessage &message : result.messages)
        count += message.kind == ZylVrmlMessage::Kind::Warning;
    return count;
}

std::string ZylLeftOutLine(const char *command, const std::string &file,
                           const ZylVrmlImportResult &result) {
    // The empty string lets callers append the result without a test of their own.
    if (warningsSilenced || result.skipped.empty()) return "";
    std::string what;
    for (const auto &each : result.skipped)
        what += (what.empty() ? "" : ", ") + std::to_string(each.second) + " " + each.first;
    return std::string("zylvrml ") + command + ": " + file + ": left out " + what + "\n";
}
