#ifndef ZYL_VRML_MAKER_SURFACIC_REP_H
#define ZYL_VRML_MAKER_SURFACIC_REP_H

// Maker of the surfacic rep: shape hints, instancing, the faces (on the rep's
// shared vertex block or each with its own vertices) with one colour each,
// and, under the edge flag, its edges and wire elements.

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMakerSurfacicRep)

#endif
