#ifndef ZYL_VRML_MAKER_WIRE_GPS_H
#define ZYL_VRML_MAKER_WIRE_GPS_H

// Makers of the primitives that are not faces: edges, lines, polylines,
// markers and cylinders, each written with one writer call. Smooth edges
// inside a surface are never written.

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DEdgeGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DInternalSmoothEdgeGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DLineGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DPolylineGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DMarkerGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DCylinderGP)

#endif
