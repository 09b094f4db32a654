// Registration of the maker protocol and of every maker with the platform.
//
// All identifiers live in this one file so that they are constructed in a
// fixed order when the library loads (the protocol first, then the metaclass
// entry, then the makers in table order) and destroyed in the reverse order
// when it unloads. Constructing an identifier is what registers it.

#include "ZylMetaClass.h"
#include "ZylProtocolVrmlMaker.h"
#include "ZylVrmlMaker.h"
#include "ZylVrmlMakerCatchAll.h"
#include "ZylVrmlMakerCustomRep.h"
#include "ZylVrmlMakerFaceGPs.h"
#include "ZylVrmlMakerFlatGPs.h"
#include "ZylVrmlMakerGroupReps.h"
#include "ZylVrmlMakerSolidReps.h"
#include "ZylVrmlMakerSurfacicRep.h"
#include "ZylVrmlMakerWireGPs.h"
#include "ZylVrmlMakerWireReps.h"

namespace {
const char kProtocol[] = "ZylProtocolVrmlMaker";
}

ZylVizBaseCodeExtensionID ZylProtocolVrmlMaker::_ZylProtocolVrmlMakerID(nullptr, nullptr, kProtocol,
                                                                        nullptr);

namespace {
// Enters the ZylVrmlMaker metaclass in the class dictionary at load; at
// unload takes it out again, so that the platform keeps no pointer into an
// unloaded library.
struct ZylVrmlMakerDictionaryEntry {
    ZylVrmlMakerDictionaryEntry() {
        ZylFillDictionary(IID_ZylVrmlMaker, IID_ZylMetaClass, ZylVrmlMaker::MetaObject());
    }
    ~ZylVrmlMakerDictionaryEntry() {
        ZylRemoveDictionary(IID_ZylVrmlMaker);
        delete ZylVrmlMaker::meta_object;
        ZylVrmlMaker::meta_object = nullptr;
    }
} const dictionaryEntry;
}  // namespace

#define ZYL_REGISTER_VRML_MAKER(Maker, handledClass)                                               \
    ZylVizBaseCodeExtensionID Maker::Registration(#Maker, handledClass, kProtocol, &Maker::Create);

ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker2DGeometricTextGP, "Zyl2DGeometricTextGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker2DLineGP, "Zyl2DLineGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DBagRep, "Zyl3DBagRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DCurveRep, "Zyl3DCurveRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DCurvedPipeGP, "Zyl3DCurvedPipeGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DCurvedPipeRep, "Zyl3DCurvedPipeRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DCustomRep, "Zyl3DCustomRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DCylinderGP, "Zyl3DCylinderGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DCylinderRep, "Zyl3DCylinderRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DEdgeGP, "Zyl3DEdgeGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DFaceGP, "Zyl3DFaceGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DInternalSmoothEdgeGP, "Zyl3DInternalSmoothEdgeGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DLODRep, "Zyl3DLodRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DLineGP, "Zyl3DLineGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DLineRep, "Zyl3DLineRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DMarkerGP, "Zyl3DMarkerGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DPlanarFaceGP, "Zyl3DPlanarFaceGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DPointRep, "Zyl3DPointRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DPolylineGP, "Zyl3DPolylineGP")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DSimpleConeRep, "Zyl3DSimpleConeRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMaker3DSimpleSphereRep, "Zyl3DSimpleSphereRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMakerLumRep, "ZylLumRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMakerGP, "ZylGraphicPrimitive")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMakerMonoWireRep, "ZylMonoWireRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMakerRep, "ZylRep")
ZYL_REGISTER_VRML_MAKER(ZylVrmlMakerSurfacicRep, "ZylSurfacicRep")
