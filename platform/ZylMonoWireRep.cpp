/*
 * Only ties the wire rep to its base class, Zyl3DGeomRep; the rest is inline.
 */
#include "ZylMonoWireRep.h"

ZYL_IMPLEMENT_CLASS(ZylMonoWireRep, Zyl3DGeomRep)
