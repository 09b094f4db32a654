#ifndef ZYL_VRML_MAKER_CATCH_ALL_H
#define ZYL_VRML_MAKER_CATCH_ALL_H

// The makers of the base classes ZylGraphicPrimitive and ZylRep: a GP or rep
// whose class has no maker of its own and no registered base closer than
// these writes nothing.

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMakerGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMakerRep)

#endif
