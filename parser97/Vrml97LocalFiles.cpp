#include "Vrml97LocalFiles.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>

namespace Vrml97LocalFiles {

bool ReadWhole(const std::string &path, std::string &text, std::string &reason, bool &opened) {
    errno = 0;
    gzFile source = gzopen(path.c_str(), "rb");
    opened = source != nullptr;
    if (!source) {
        reason = errno ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    text.clear();
    char block[65536];
    int got;
    while ((got = gzread(source, block, sizeof block)) > 0) text.append(block, got);
    int code = Z_OK;
    const char *message = gzerror(source, &code);
    const bool sound = got == 0 && (code == Z_OK || code == Z_STREAM_END);
    if (!sound) reason = message && *message ? message : "read failed";
    gzclose(source);
    return sound;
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
