/*
 * Takes a command's input from standard input and hands the bytes to the import as if they were a
 * file. ReadWhenNamed looks for "-" among the inputs and has Read store the stream and form a path
 * for it in the working folder. ServingOptions then supplies a readFile that answers that path
 * from memory and other paths from disk, so it must be called after the read; Shown maps the path
 * back to a printable name.
 */
#include "ZylStandardStreams.h"

#include "ZylCommandHelp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The import's own limit on a file read whole (QvFileAccess).
constexpr unsigned long long kLargestWholeFile = 1ULL << 30;

// Whether the real path `path` is `root` or lies inside it.
bool LiesInside(const std::string &path, const std::string &root) {
    // A matching prefix is not enough: with root /data, /data/a passes but /database/a fails the
    // slash test. A root ending in a slash, such as / itself, has the separator in the prefix
    // already. The root must not be empty.
    if (path.compare(0, root.size(), root) != 0) return false;
    return path.size() == root.size() || root.back() == '/' || path[root.size()] == '/';
}

// A file of the file system read whole, as the import reads a texture or an
// inlined file: a regular file of at most the import's size, inside `root`
// (real paths) when a root is given.
bool ReadFromDisk(const std::string &path, const std::string &root, std::string &bytes,
                  std::string &reason) {
    std::error_code error;
    if (!root.empty()) {
        // Links and ".." are resolved first, since a path can begin with the root's name and still
        // lead elsewhere.
        const fs::path real = fs::canonical(path, error);
        if (error) {
            reason = error.message();
            return false;
        }
        if (!LiesInside(real.string(), root)) {
            reason = "lies outside the inline root";
            return false;
        }
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        reason = std::generic_category().message(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        reason = std::generic_category().message(EISDIR);
        return false;
    }
    // A pipe or device has no meaningful size to test, and reading it might never end.
    if (!S_ISREG(status.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(status.st_size) > kLargestWholeFile) {
        reason = "larger than " + std::to_string(kLargestWholeFile) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A stream need not set errno when it fails to open, so a zero is reported as EACCES.
        reason = std::generic_category().message(errno ? errno : EACCES);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = std::generic_category().message(EIO);
        return false;
    }
    return true;
}

}  // namespace

const char kZylStandardInputName[] = "<stdin>";

bool ZylIsStandardStream(const std::string &name) { return name == "-"; }

bool ZylStandardInput::Read(std::string &reason) {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    if (error) {
        reason = "cannot find the working folder: " + error.message();
        return false;
    }
    _importPath = (folder / kZylStandardInputName).string();
    std::string &bytes = *_bytes;
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            // A signal interrupted the call before it read a byte, so nothing is lost by trying
            // again.
            if (errno == EINTR) continue;
            reason = std::generic_category().message(errno);
            return false;
        }
        // Tested before the append, so the stored bytes never pass the limit; exactly 1073741824
        // are still accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > kLargestWholeFile) {
            reason = "larger than " + std::to_string(kLargestWholeFile) + " bytes";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

int ZylStandardInput::ReadWhenNamed(const char *command, const std::vector<std::string> &inputs) {
    const auto named = std::count_if(inputs.begin(), inputs.end(), ZylIsStandardStream);
    if (named > 1) return ZylUsageError(command, "standard input (-) given twice");
    std::string reason;
    // The value -1 tells the caller to carry on; others are exit statuses. With no "-" among the
    // inputs, Read is not called and standard input stays untouched.
    if (named == 0 || Read(reason)) return -1;
    std::fprintf(stderr, "zylvrml %s: cannot read standard input: %s\n", command, reason.c_str());
    return 1;
}

ZylVrmlImportOptions ZylStandardInput::ServingOptions(const ZylVrmlImportOptions &options) const {
    ZylVrmlImportOptions serving = options;
    std::string root, rootFailure;
    if (!options.inlineRoot.empty()) {
        std::error_code error;
        root = fs::canonical(options.inlineRoot, error).string();
        // The command checked that the root is a folder; should it have gone
        // since, no file is read under it.
        if (error) rootFailure = "the inline root cannot be used: " + error.message();
        serving.inlineRoot = root.empty() ? options.inlineRoot : root;
    }
    // The path and root are captured by value, so the callback does not refer back to this object
    // for them.
    serving.readFile = [bytes = _bytes, self = _importPath, root, rootFailure](
                           const std::string &path, std::string &content, std::string &reason) {
        // This comes before the root checks, so standard input is served even when the working
        // folder lies outside the inline root.
        if (path == self) {
            content = *bytes;
            return true;
        }
        if (!rootFailure.empty()) {
            reason = rootFailure;
            return false;
        }
        return ReadFromDisk(path, root, content, reason);
    };
    return serving;
}

std::string ZylStandardInput::Shown(const std::string &path) const {
    // Before a read _importPath is empty, and without the first test an empty path would be shown
    // as standard input.
    return !_importPath.empty() && path == _importPath ? kZylStandardInputName : path;
}
