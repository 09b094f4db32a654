#ifndef ZYL_VRML_MAKER_FLAT_GPS_H
#define ZYL_VRML_MAKER_FLAT_GPS_H

// Makers of the flat (2D) primitives, written as polylines in the plane z = 0:
// lines, and geometric texts through their font's stroke outlines.

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker2DLineGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker2DGeometricTextGP)

#endif
