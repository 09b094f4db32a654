// The maker protocol's identity and the registration of every maker.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ExportText.h"
#include "ZylMetaClass.h"
#include "ZylProtocolVrmlMaker.h"
#include "ZylRep.h"
#include "ZylVrmlMaker.h"
#include "ZylVrmlOptions.h"

namespace {

const char kProtocol[] = "ZylProtocolVrmlMaker";

// A rep class the export knows nothing about: only its base ZylRep is registered.
class UnknownRep : public ZylRep {
  ZYL_DECLARE_CLASS(UnknownRep)
};
ZYL_IMPLEMENT_CLASS(UnknownRep, ZylRep)

struct ProbeMaker : ZylProtocolVrmlMaker {
  int Make(ZylVrmlOptions*) override { return 0; }
};

TEST(MakerProtocol, ClassIdAndGetIdNameTheProtocol) {
  const ZylVizBaseCodeExtensionID* id = ZylProtocolVrmlMaker::ClassID();
  ASSERT_EQ(&ZylProtocolVrmlMaker::_ZylProtocolVrmlMakerID, id);
  EXPECT_EQ(id, ProbeMaker().GetID());
  EXPECT_STREQ(kProtocol, id->GetProtocolName());
  EXPECT_EQ(nullptr, id->GetExtensionName());
  EXPECT_EQ(nullptr, id->GetClassName());
  EXPECT_EQ(nullptr, id->GetCreateFunction());
}

TEST(MakerProtocol, InterfaceMetaclassIsInTheClassDictionary) {
  ZylMetaClass* meta = ZylVrmlMaker::MetaObject();
  ASSERT_NE(nullptr, meta);
  EXPECT_EQ(meta, ZylVrmlMaker::MetaObject());
  EXPECT_EQ(meta, ZylVrmlMaker::meta_object);
  EXPECT_EQ(meta, ZylLookupDictionary(IID_ZylVrmlMaker));
  EXPECT_STREQ("ZylVrmlMaker", ZylVrmlMaker::ClassName());
  EXPECT_EQ(IID_ZylVrmlMaker, ZylVrmlMaker::ClassId());
  EXPECT_STREQ("VisualizationInteroperability", meta->GetFrameworkName());
  EXPECT_EQ(ZylBaseUnknown::MetaObject(), meta->GetBase());
  EXPECT_EQ(nullptr, meta->GetSecondBase());
  EXPECT_EQ(8, meta->GetClassType());
  const ZylIID expected = {0x7ef4493b, 0xba64, 0x0000, {0x02, 0x80, 0x03, 0x0b, 0xa6, 0, 0, 0}};
  EXPECT_EQ(expected, IID_ZylVrmlMaker);
}

struct Row {
  const char* maker;
  const char* handledClass;
};

// Every maker under its own name, for its class as the platform spells it.
const Row kRegistrations[] = {
    {"ZylVrmlMaker2DGeometricTextGP", "Zyl2DGeometricTextGP"},
    {"ZylVrmlMaker2DLineGP", "Zyl2DLineGP"},
    {"ZylVrmlMaker3DBagRep", "Zyl3DBagRep"},
    {"ZylVrmlMaker3DCurvedPipeGP", "Zyl3DCurvedPipeGP"},
    {"ZylVrmlMaker3DCylinderGP", "Zyl3DCylinderGP"},
    {"ZylVrmlMaker3DEdgeGP", "Zyl3DEdgeGP"},
    {"ZylVrmlMaker3DFaceGP", "Zyl3DFaceGP"},
    {"ZylVrmlMaker3DInternalSmoothEdgeGP", "Zyl3DInternalSmoothEdgeGP"},
    {"ZylVrmlMaker3DLODRep", "Zyl3DLodRep"},
    {"ZylVrmlMaker3DLineGP", "Zyl3DLineGP"},
    {"ZylVrmlMaker3DMarkerGP", "Zyl3DMarkerGP"},
    {"ZylVrmlMaker3DPlanarFaceGP", "Zyl3DPlanarFaceGP"},
    {"ZylVrmlMaker3DPolylineGP", "Zyl3DPolylineGP"},
    {"ZylVrmlMakerLumRep", "ZylLumRep"},
    {"ZylVrmlMakerGP", "ZylGraphicPrimitive"},
    {"ZylVrmlMakerRep", "ZylRep"},
};

TEST(MakerRegistry, EveryMakerIsRegisteredUnderItsOwnIdentifier) {
  EXPECT_EQ(static_cast<int>(sizeof kRegistrations / sizeof kRegistrations[0]) + 1,
            ZylVizBaseCodeExtensionID::CountRegistered(kProtocol));
  for (const Row& row : kRegistrations) {
    SCOPED_TRACE(row.maker);
    const ZylVizBaseCodeExtensionID* id = ZylVizBaseCodeExtensionID::Find(kProtocol, row.handledClass);
    ASSERT_NE(nullptr, id);
    EXPECT_STREQ(row.maker, id->GetExtensionName());
    ZylVizBaseCodeExtension* maker = id->GetCreateFunction()();
    ASSERT_NE(nullptr, maker);
    EXPECT_EQ(id, maker->GetID());
    maker->Release();
  }
}

TEST(MakerRegistry, RepWithOnlyTheBaseRegisteredGetsTheCatchAllAndWritesNothing) {
  UnknownRep* rep = new UnknownRep;
  ZylVizBaseCodeExtension* maker = ZylVizBaseCodeExtension::GetExt(ZylProtocolVrmlMaker::ClassID(), rep);
  ASSERT_NE(nullptr, maker);
  EXPECT_STREQ("ZylVrmlMakerRep", maker->GetID()->GetExtensionName());
  EXPECT_EQ(rep, maker->GetImpl());
  EXPECT_EQ(1, static_cast<ZylProtocolVrmlMaker*>(maker)->Make(nullptr));
  maker->Release();
  EXPECT_EQ("", ExportBody({rep}));
  rep->Release();
}

TEST(MakerRegistry, ObjectOutsideTheRepAndGpFamiliesHasNoMaker) {
  ZylBaseUnknown* object = new ZylBaseUnknown;
  EXPECT_EQ(nullptr, ZylVizBaseCodeExtension::GetExt(ZylProtocolVrmlMaker::ClassID(), object));
  object->Release();
}

}  // namespace
