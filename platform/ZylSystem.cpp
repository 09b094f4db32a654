/*
 * Reads environment variables and makes path names absolute through realpath. When the whole path
 * does not resolve, its directory is tried alone and the last name is put back.
 */
#include "ZylSystem.h"

#include "ZylUnicodeString.h"

#include <climits>
#include <cstdlib>
#include <string>

const char *ZylGetEnv(const char *name) {
    if (!name || !*name) return nullptr;
    return std::getenv(name);
}

namespace {

// realpath(3) into a std::string; false when the path cannot be resolved.
bool Resolve(const std::string &path, std::string &resolved) {
    // Given a null buffer, realpath allocates the result itself, hence the free once it is copied.
    char *full = realpath(path.c_str(), nullptr);
    if (!full) return false;
    resolved = full;
    std::free(full);
    return true;
}

}  // namespace

int ZylGetRealPath(const ZylUnicodeString &name, ZylUnicodeString **result, int flags) {
    if (!result) return ZylRealPathUnresolved;
    *result = nullptr;
    const std::string path = name.ConvertToChar();
    if (flags != 0 || path.empty()) return ZylRealPathUnresolved;

    std::string resolved;
    if (Resolve(path, resolved)) {
        *result = new ZylUnicodeString(resolved);
        return ZylRealPathResolved;
    }

    // A file still to be created: resolve its directory and keep its name.
    const std::string::size_type slash = path.find_last_of('/');
    std::string directory, file;
    if (slash == std::string::npos) {
        directory = ".";
        file = path;
    } else {
        // For "/new" the slash is at 0, where substr(0, 0) would give an empty directory instead
        // of the root.
        directory = slash == 0 ? "/" : path.substr(0, slash);
        file = path.substr(slash + 1);
    }
    if (file.empty() || file == "." || file == ".." || !Resolve(directory, resolved))
        return ZylRealPathUnresolved;
    // The root already ends in a slash: "/" and "new" give "/new", while "/tmp" needs one added.
    if (resolved.empty() || resolved.back() != '/') resolved += '/';
    *result = new ZylUnicodeString(resolved + file);
    return ZylRealPathNewFile;
}
