// Stand-in for the host platform's settings that the VRML import reads.
//
// Import unit: how the scene units relate to the file's units. 1 scales a
// file by 10, 2 by 1000 (files in metres, scene in millimetres: the exact
// inverse of the export's 0.001), any other value by 1. Default 2.
// Crease angle: the angle (radians) above which the facet mapping service
// keeps an edge sharp when it smooths normals. Default 0.5.
// Rep limit: the most reps one import may create; an import that needs more
// stops and returns nothing. Default 10 million.
// Follow inlines: non-zero to read the files that WWWInline nodes name and
// convert them in place; 0 (the default) converts every WWWInline to nothing
// and reads no other file.
// Inline root: when set (a non-empty folder name), only inlined files whose
// real path lies inside that folder are read; `..` and symbolic links cannot
// lead out of it. Meant for hosts that import untrusted files. Default unset.
//
// The values are process-wide; a host sets them before an import.
#ifndef ZYL_VRML_IMPORT_SETTINGS_H
#define ZYL_VRML_IMPORT_SETTINGS_H

int ZylGetVrmlImportUnit();
void ZylSetVrmlImportUnit(int unit);

float ZylGetVrmlImportCreaseAngle();
void ZylSetVrmlImportCreaseAngle(float angle);

long ZylGetVrmlImportRepLimit();
// A limit below 1 is taken as 1.
void ZylSetVrmlImportRepLimit(long limit);

int ZylGetVrmlImportFollowInlines();
void ZylSetVrmlImportFollowInlines(int follow);

// "" when unset; the text is valid until the next call of the setter.
const char *ZylGetVrmlImportInlineRoot();
// Null or "" unsets the root.
void ZylSetVrmlImportInlineRoot(const char *folder);

#endif
