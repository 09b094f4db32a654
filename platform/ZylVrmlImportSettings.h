// Stand-in for the host platform's settings that the VRML import reads.
//
// Import unit: how the scene units relate to the file's units. 1 scales a
// file by 10, 2 by 1000 (files in metres, scene in millimetres: the exact
// inverse of the export's 0.001), any other value by 1. Default 2.
// Crease angle: the angle (radians) above which the facet mapping service
// keeps an edge sharp when it smooths normals. Default 0.5.
//
// The values are process-wide; a host sets them before an import.
#ifndef ZYL_VRML_IMPORT_SETTINGS_H
#define ZYL_VRML_IMPORT_SETTINGS_H

int ZylGetVrmlImportUnit();
void ZylSetVrmlImportUnit(int unit);

float ZylGetVrmlImportCreaseAngle();
void ZylSetVrmlImportCreaseAngle(float angle);

#endif
