#ifndef ZYL_VRML_MAKER_WIRE_REPS_H
#define ZYL_VRML_MAKER_WIRE_REPS_H

// Makers of the reps drawn around one main primitive (curve, curved pipe,
// cylinder, line and point reps) and of the wire rep (its edges and lines
// under the edge flag).

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DCurveRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DCurvedPipeRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DCylinderRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DLineRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DPointRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMakerMonoWireRep)

#endif
