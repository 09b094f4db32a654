#ifndef ZYL_VRML_MAKER_CUSTOM_REP_H
#define ZYL_VRML_MAKER_CUSTOM_REP_H

// Maker of the custom rep: its GPs, last to first, each in a separator of its
// own behind its own material.

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DCustomRep)

#endif
