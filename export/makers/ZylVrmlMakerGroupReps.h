#ifndef ZYL_VRML_MAKER_GROUP_REPS_H
#define ZYL_VRML_MAKER_GROUP_REPS_H

// Makers of the grouping reps: bags (a separator with the bag's matrix around
// its children), Lum reps (bags whose children are loaded first) and
// level-of-detail reps (only the finest level is written).

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DBagRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMakerLumRep)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DLODRep)

class Zyl3DBagRep;

// Writes a bag as its maker does; without its matrix when `withMatrix` is
// false (the export of an imported scene leaves out a root scale that the
// unit transform undoes).
int ZylVrmlWriteBag(Zyl3DBagRep *bag, ZylVrmlOptions *writer, bool withMatrix);

#endif
