/*
 * Holds both import values in file-local variables, so each getter returns whatever was last set,
 * unchecked and unclamped.
 */
#include "ZylVrmlImportSettings.h"

namespace {

int importUnit = 2;
float importCreaseAngle = 0.5f;

}  // namespace

int ZylGetVrmlImportUnit() { return importUnit; }
void ZylSetVrmlImportUnit(int unit) { importUnit = unit; }

float ZylGetVrmlImportCreaseAngle() { return importCreaseAngle; }
void ZylSetVrmlImportCreaseAngle(float angle) { importCreaseAngle = angle; }
