#include "Vrml97LocalFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "QvGzipInflate.h"

namespace {

struct FileCloser {
    void operator()(FILE *file) const { std::fclose(file); }
};

// The bytes of an open file from where it stands to its end; false when a
// read fails (errno says why).
bool ReadAll(FILE *file, std::string &bytes) {
    struct stat status {};
    // The size of a regular file is known; anything else grows as it comes.
    size_t room = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0
                      ? static_cast<size_t>(status.st_size) + 1
                      : 1 << 16;
    size_t used = 0;
    for (;;) {
        bytes.resize(used + room);
        const size_t got = std::fread(&bytes[used], 1, room, file);
        used += got;
        if (got < room) break;
        room = used;
    }
    bytes.resize(used);
    return !std::ferror(file);
}

}  // namespace

namespace Vrml97LocalFiles {

bool ReadWhole(const std::string &path, std::string &text, std::string &reason, bool &opened,
               unsigned long long maxInflatedBytes, bool *overLimit) {
    errno = 0;
    const std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    opened = file != nullptr;
    if (!file) {
        reason = errno ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    std::string bytes;
    if (!ReadAll(file.get(), bytes)) {
        reason = path + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    if (!QvIsGzip(bytes)) {
        text = std::move(bytes);
        return true;
    }
    QvInflatedText inflated = QvInflateGzip(bytes, maxInflatedBytes);
    text = std::move(inflated.text);
    if (overLimit) *overLimit = inflated.overLimit;
    // A damaged stream said as zlib's file reader says it: the file, then
    // the cause.
    if (inflated.overLimit)
        reason = inflated.error;
    else if (!inflated.complete)
        reason = path + ": " + inflated.error;
    return inflated.complete;
}

bool Serve(const std::string &url, const std::string &fromFile, std::string &text,
           std::string &resolvedFile, std::string &reason) {
    const std::size_t colon = url.find(':');
    const std::size_t slash = url.find('/');
    // "file:" is a local path too; any other scheme is not.
    std::string path = url;
    if (url.compare(0, 5, "file:") == 0) {
        path = url.substr(5);
    } else if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
        reason = "not a local file";
        return false;
    }
    if (path.empty()) {
        reason = "empty path";
        return false;
    }
    if (path[0] != '/') {
        const std::size_t folderEnd = fromFile.rfind('/');
        if (folderEnd != std::string::npos) path = fromFile.substr(0, folderEnd + 1) + path;
    }
    resolvedFile = path;
    bool opened;
    return ReadWhole(path, text, reason, opened);
}

}  // namespace Vrml97LocalFiles
