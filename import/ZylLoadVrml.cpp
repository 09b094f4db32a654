// The platform's import entry point, over ZylImportVrml with the options of
// the process-wide settings.

#include "ZylVrml.h"
#include "ZylVrmlImport.h"

#include <cstdio>

namespace {

thread_local int lastInlinedFileCount = 0;

}  // namespace

extern "C" int ZylGetVrmlImportInlinedFileCount() { return lastInlinedFileCount; }

extern "C" Zyl3DBagRep *ZylLoadVrml(const char *path) {
    lastInlinedFileCount = 0;
    if (!path) return nullptr;
    ZylVrmlImportResult result = ZylImportVrml(path, ZylVrmlImportOptionsFromSettings());
    switch (result.status) {
    case ZylVrmlImportStatus::NotVrml:
    case ZylVrmlImportStatus::ReadFailed:
        fputs("Read was bad\n", stdout);
        return nullptr;
    case ZylVrmlImportStatus::Imported:
        lastInlinedFileCount = static_cast<int>(result.inlinedFiles.size());
        return result.TakeRoot();
    default:
        return nullptr;
    }
}
