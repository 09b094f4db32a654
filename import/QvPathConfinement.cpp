#include "QvPathConfinement.h"

#include "ZylVrmlImportSettings.h"

#include <system_error>

namespace fs = std::filesystem;

bool QvLiesInside(const fs::path &file, const fs::path &folder) {
    auto part = file.begin();
    for (const fs::path &folderPart : folder) {
        if (part == file.end() || *part != folderPart) return false;
        ++part;
    }
    return true;
}

bool QvMayReadUnderInlineRoot(const std::string &path) {
    const char *root = ZylGetVrmlImportInlineRoot();
    if (!root || !*root) return true;
    std::error_code error;
    const fs::path realRoot = fs::canonical(root, error);
    if (error || !fs::is_directory(realRoot, error)) return false;
    const fs::path realFile = fs::canonical(path, error);
    if (error) return false;
    return QvLiesInside(realFile, realRoot);
}
