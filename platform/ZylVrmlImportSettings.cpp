#include "ZylVrmlImportSettings.h"

#include <string>

namespace {

int importUnit = 2;
float importCreaseAngle = 0.5f;
long importRepLimit = 10000000L;
int importFollowInlines = 0;

std::string &inlineRoot() {
    static std::string root;
    return root;
}

}  // namespace

int ZylGetVrmlImportUnit() { return importUnit; }
void ZylSetVrmlImportUnit(int unit) { importUnit = unit; }

float ZylGetVrmlImportCreaseAngle() { return importCreaseAngle; }
void ZylSetVrmlImportCreaseAngle(float angle) { importCreaseAngle = angle; }

long ZylGetVrmlImportRepLimit() { return importRepLimit; }
void ZylSetVrmlImportRepLimit(long limit) { importRepLimit = limit < 1 ? 1 : limit; }

int ZylGetVrmlImportFollowInlines() { return importFollowInlines; }
void ZylSetVrmlImportFollowInlines(int follow) { importFollowInlines = follow != 0; }

const char *ZylGetVrmlImportInlineRoot() { return inlineRoot().c_str(); }
void ZylSetVrmlImportInlineRoot(const char *folder) { inlineRoot() = folder ? folder : ""; }
