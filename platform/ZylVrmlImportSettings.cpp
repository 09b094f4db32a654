#include "ZylVrmlImportSettings.h"

namespace {

int importUnit = 2;
float importCreaseAngle = 0.5f;
long importRepLimit = 10000000L;

}  // namespace

int ZylGetVrmlImportUnit() { return importUnit; }
void ZylSetVrmlImportUnit(int unit) { importUnit = unit; }

float ZylGetVrmlImportCreaseAngle() { return importCreaseAngle; }
void ZylSetVrmlImportCreaseAngle(float angle) { importCreaseAngle = angle; }

long ZylGetVrmlImportRepLimit() { return importRepLimit; }
void ZylSetVrmlImportRepLimit(long limit) { importRepLimit = limit < 1 ? 1 : limit; }
