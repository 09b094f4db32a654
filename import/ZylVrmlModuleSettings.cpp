// The module's process-wide import settings and the options they give.
// They may be set while imports run on other threads: each value is read
// whole, and an import reads them once, when its options are made.

#include "ZylSystem.h"
#include "ZylVrmlImport.h"
#include "ZylVrmlImportSettings.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::atomic<long> repLimit{ZylVrmlImportOptions().repLimit};
std::atomic<int> followInlines{0};

std::mutex &inlineRootLock() {
    static std::mutex lock;
    return lock;
}

std::string &inlineRoot() {
    static std::string root;
    return root;
}

// Scene units per file unit: the platform's import unit, unless the
// environment asks for millimetre files.
float UnitScale() {
    float scale = 1.0f;
    switch (ZylGetVrmlImportUnit()) {
    case 1:
        scale = 10.0f;
        break;
    case 2:
        scale = 1000.0f;
        break;
    default:
        break;
    }
    const char *unit = ZylGetEnv("ZylVrmlUnit");
    if (unit && std::strcmp(unit, "mm") == 0) scale = 1.0f;
    return scale;
}

}  // namespace

extern "C" long ZylGetVrmlImportRepLimit() { return repLimit.load(); }
extern "C" void ZylSetVrmlImportRepLimit(long limit) { repLimit.store(limit < 1 ? 1 : limit); }

extern "C" int ZylGetVrmlImportFollowInlines() { return followInlines.load(); }
extern "C" void ZylSetVrmlImportFollowInlines(int follow) { followInlines.store(follow != 0); }

extern "C" const char *ZylGetVrmlImportInlineRoot() {
    const std::lock_guard<std::mutex> hold(inlineRootLock());
    return inlineRoot().c_str();
}

extern "C" void ZylSetVrmlImportInlineRoot(const char *folder) {
    const std::lock_guard<std::mutex> hold(inlineRootLock());
    inlineRoot() = folder ? folder : "";
}

ZylVrmlImportOptions ZylVrmlImportOptionsFromSettings() {
    ZylVrmlImportOptions options;
    options.unitScale = UnitScale();
    options.creaseAngle = ZylGetVrmlImportCreaseAngle();
    options.repLimit = ZylGetVrmlImportRepLimit();
    options.followInlines = ZylGetVrmlImportFollowInlines() != 0;
    const std::lock_guard<std::mutex> hold(inlineRootLock());
    options.inlineRoot = inlineRoot();
    return options;
}
