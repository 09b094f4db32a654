#ifndef ZYL_VRML_MAKER_SOLID_REPS_H
#define ZYL_VRML_MAKER_SOLID_REPS_H

// Makers of the platform's parametric cone and sphere reps: each is written
// as its own VRML primitive, in a separator with its colour.

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DSimpleConeRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DSimpleSphereRep)

#endif
