#ifndef ZYL_VRML_MAKER_FACE_GPS_H
#define ZYL_VRML_MAKER_FACE_GPS_H

// Makers of the face primitives: each turns its face's strips, fans and
// isolated triangles into one face set through the writer's triangle
// assembly. They differ in the colour step and in the normals they index.

#include "ZylVrmlMakerBase.h"

ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DFaceGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DPlanarFaceGP)
ZYL_DECLARE_VRML_MAKER(ZylVrmlMaker3DCurvedPipeGP)

#endif
