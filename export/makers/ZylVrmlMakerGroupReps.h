#ifndef ZYL_VRML_MAKER_GROUP_REPS_H
#define ZYL_VRML_MAKER_GROUP_REPS_H

// Makers of the grouping reps: bags (a separator with the bag's matrix around
// its children), Lum reps (bags whose children are loaded first) and
// level-of-detail reps (only the finest level is written).

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DBagRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMakerLumRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DLODRep)

#endif
