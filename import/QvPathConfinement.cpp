/*
 * Tests whether a folder's components all begin a file's path; equal paths count as inside.
 */
#include "QvPathConfinement.h"

namespace fs = std::filesystem;

bool QvLiesInside(const fs::path &file, const fs::path &folder) {
    auto part = file.begin();
    for (const fs::path &folderPart : folder) {
        if (part == file.end() || *part != folderPart) return false;
        ++part;
    }
    return true;
}
