// The maker protocol's identity and the registration of every maker.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ExportText.h"
#include "Zyl2DGeometricTextGP.h"
#include "Zyl2DLineGP.h"
#include "Zyl3DBagRep.h"
#include "Zyl3DCurveRep.h"
#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DCustomRep.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DEdgeGP.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylMetaClass.h"
#include "ZylMonoWireRep.h"
#include "ZylProtocolVrmlMaker.h"
#include "ZylRep.h"
#include "ZylSurfacicRep.h"
#include "ZylVrmlMaker.h"
#include "ZylVrmlOptions.h"

namespace {

// The name under which the tests below count and look up registrations.
const char kProtocol[] = "ZylProtocolVrmlMaker";

// A rep class the export knows nothing about: only its base ZylRep is registered.
class UnknownRep : public ZylRep {
    ZYL_DECLARE_CLASS(UnknownRep)
};
// Naming ZylRep as the base is what lets the lookup climb from this class to the maker registered
// for ZylRep.
ZYL_IMPLEMENT_CLASS(UnknownRep, ZylRep)

// A GP class without a maker of its own, derived from a face class's base.
class UnknownGP : public Zyl3DBoundingGP {
    ZYL_DECLARE_CLASS(UnknownGP)
};
// The lookup has to pass Zyl3DBoundingGP on its way up and end at ZylVrmlMakerGP, as the table
// below expects.
ZYL_IMPLEMENT_CLASS(UnknownGP, Zyl3DBoundingGP)

struct ProbeMaker : ZylProtocolVrmlMaker {
    // Only Make is overridden, so GetID gives the protocol's own answer rather than that of a
    // registered maker.
    int Make(ZylVrmlOptions *) override { return 0; }
};

TEST(MakerProtocol, ClassIdAndGetIdNameTheProtocol) {
    const ZylVizBaseCodeExtensionID *id = ZylProtocolVrmlMaker::ClassID();
    // Identifiers are compared by address, since the protocol has one static object for its own.
    // The check is an ASSERT because the lines below read through the pointer.
    ASSERT_EQ(&ZylProtocolVrmlMaker::_ZylProtocolVrmlMakerID, id);
    EXPECT_EQ(id, ProbeMaker().GetID());
    EXPECT_STREQ(kProtocol, id->GetProtocolName());
    // The protocol's own identifier stands for no registration, so it has no extension name, class
    // or create function. A registered maker's identifier does carry names, which
    // EveryClassFindsItsOwnMaker checks.
    EXPECT_EQ(nullptr, id->GetExtensionName());
    EXPECT_EQ(nullptr, id->GetClassName());
    EXPECT_EQ(nullptr, id->GetCreateFunction());
}

TEST(MakerProtocol, InterfaceMetaclassIsInTheClassDictionary) {
    ZylMetaClass *meta = ZylVrmlMaker::MetaObject();
    ASSERT_NE(nullptr, meta);
    // A second call must give the same object, and the static member and the dictionary entry must
    // point to it as well. The first call, above, comes before those are read.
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

// The object is built by a function, so that nothing is created until the test reaches its row.
// `maker` is the extension name the lookup must end at.
struct Row {
    const char *maker;
    std::function<ZylBaseUnknown *()> make;  // an object of the handled class
};

// Three vertices in nine floats. The rows below also pass them as normals, which is enough because
// these objects are only looked up and never exported.
const float kXyz[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
// One strip of three vertices, at the float offsets 0, 3 and 6; kThree holds its length.
const int kStrip[] = {0, 3, 6};
const int kThree[] = {3};

// Every class with a maker of its own, and the two base classes.
const Row kRegistrations[] = {
    {"ZylVrmlMaker2DGeometricTextGP",
     [] { return new Zyl2DGeometricTextGP("A", 0, 0, ZylTextAttributes(), nullptr); }},
    {"ZylVrmlMaker2DLineGP", [] { return new Zyl2DLineGP(kXyz, 2); }},
    {"ZylVrmlMaker3DBagRep", [] { return Zyl3DBagRep::CreateRep(); }},
    {"ZylVrmlMaker3DCurveRep", [] { return Zyl3DCurveRep::CreateRep(); }},
    {"ZylVrmlMaker3DCurvedPipeGP",
     [] {
         return new Zyl3DCurvedPipeGP(kXyz, 9, kXyz, 9, nullptr, 0, kStrip, 1, kThree, nullptr, 0,
                                      nullptr);
     }},
    {"ZylVrmlMaker3DCurvedPipeRep", [] { return Zyl3DCurvedPipeRep::CreateRep(); }},
    {"ZylVrmlMaker3DCustomRep", [] { return Zyl3DCustomRep::CreateRep(); }},
    {"ZylVrmlMaker3DCylinderGP",
     [] { return new Zyl3DCylinderGP(ZylMathPointf(0, 0, 0), ZylMathPointf(0, 0, 1)); }},
    {"ZylVrmlMaker3DCylinderRep", [] { return new Zyl3DCylinderRep; }},
    {"ZylVrmlMaker3DEdgeGP", [] { return new Zyl3DEdgeGP(nullptr, nullptr, kXyz, 9, kStrip, 3); }},
    {"ZylVrmlMaker3DFaceGP",
     [] {
         return new Zyl3DFaceGP(kXyz, 9, kXyz, 9, nullptr, 0, kStrip, 1, kThree, nullptr, 0,
                                nullptr);
     }},
    {"ZylVrmlMaker3DInternalSmoothEdgeGP",
     [] { return new Zyl3DInternalSmoothEdgeGP(nullptr, nullptr, kXyz, 9, kStrip, 3); }},
    {"ZylVrmlMaker3DLODRep", [] { return Zyl3DLodRep::CreateRep(); }},
    {"ZylVrmlMaker3DLineGP", [] { return new Zyl3DLineGP(kXyz, 3, 1); }},
    {"ZylVrmlMaker3DLineRep",
     [] { return Zyl3DLineRep::CreateRep(ZylMathPointf(0, 0, 0), ZylMathPointf(1, 0, 0)); }},
    {"ZylVrmlMaker3DMarkerGP", [] { return new Zyl3DMarkerGP(ZylMathPointf(0, 0, 0), 0); }},
    {"ZylVrmlMaker3DPlanarFaceGP",
     [] {
         // The normal may be null here, as no maker runs on this face.
         return new Zyl3DPlanarFaceGP(kXyz, 9, nullptr, nullptr, 0, kStrip, 1, kThree, nullptr, 0,
                                      nullptr, nullptr, 0, 0, nullptr, nullptr);
     }},
    {"ZylVrmlMaker3DPointRep", [] { return Zyl3DPointRep::CreateRep(ZylMathPointf(0, 0, 0), 0); }},
    {"ZylVrmlMaker3DPolylineGP", [] { return new Zyl3DPolylineGP(kXyz, 3); }},
    {"ZylVrmlMaker3DSimpleConeRep",
     [] { return new Zyl3DSimpleConeRep(ZylMathPointf(), ZylMathPointf(0, 1, 0), 1.0f, 16); }},
    {"ZylVrmlMaker3DSimpleSphereRep",
     [] { return new Zyl3DSimpleSphereRep(ZylMathPointf(), 1.0f, 32); }},
    {"ZylVrmlMakerLumRep", [] { return ZylLumRep::CreateRep(); }},
    {"ZylVrmlMakerGP", [] { return new UnknownGP; }},
    {"ZylVrmlMakerMonoWireRep", [] { return ZylMonoWireRep::CreateRep(); }},
    {"ZylVrmlMakerRep", [] { return new UnknownRep; }},
    {"ZylVrmlMakerSurfacicRep", [] { return ZylSurfacicRep::CreateRep(); }},
};

// The platform finds each object's own maker (the nearest registered class),
// and each maker answers its own registration's identifier.
TEST(MakerRegistry, EveryClassFindsItsOwnMaker) {
    // The registrations must number one more than the rows. Registering another maker, or dropping
    // one, therefore fails here until the table or this sum is changed to match.
    EXPECT_EQ(static_cast<int>(sizeof kRegistrations / sizeof kRegistrations[0]) + 1,
              ZylVizBaseCodeExtensionID::CountRegistered(kProtocol));
    for (const Row &row : kRegistrations) {
        SCOPED_TRACE(row.maker);
        // The row hands over a new object with one reference, which is given back at the end of
        // the round.
        ZylBaseUnknown *object = row.make();
        ASSERT_NE(nullptr, object);
        ZylVizBaseCodeExtension *maker =
            ZylVizBaseCodeExtension::GetExt(ZylProtocolVrmlMaker::ClassID(), object);
        ASSERT_NE(nullptr, maker);
        const ZylVizBaseCodeExtensionID *id = maker->GetID();
        ASSERT_NE(nullptr, id);
        EXPECT_STREQ(row.maker, id->GetExtensionName());
        EXPECT_STREQ(kProtocol, id->GetProtocolName());
        // Looking up the protocol with the class name the identifier reports must lead back to the
        // very same identifier, so no other registration answers for that class.
        EXPECT_EQ(id, ZylVizBaseCodeExtensionID::Find(kProtocol, id->GetClassName()));
        // The maker works on the object it was found for, not on a copy.
        EXPECT_EQ(object, maker->GetImpl());
        // The maker refers to the object through GetImpl, so it is released first.
        maker->Release();
        object->Release();
    }
}

TEST(MakerRegistry, RepWithOnlyTheBaseRegisteredGetsTheCatchAllAndWritesNothing) {
    UnknownRep *rep = new UnknownRep;
    ZylVizBaseCodeExtension *maker =
        ZylVizBaseCodeExtension::GetExt(ZylProtocolVrmlMaker::ClassID(), rep);
    ASSERT_NE(nullptr, maker);
    EXPECT_STREQ("ZylVrmlMakerRep", maker->GetID()->GetExtensionName());
    EXPECT_EQ(rep, maker->GetImpl());
    // The catch-all is called with a null writer and still returns 1, so it must not touch the
    // writer. The cast holds because the extension was found under this protocol's identifier.
    EXPECT_EQ(1, static_cast<ZylProtocolVrmlMaker *>(maker)->Make(nullptr));
    maker->Release();
    // A rep nobody can write does not make the export fail: the header, unit transform and trailer
    // are still in place, with nothing between them.
    EXPECT_EQ("", ExportBody({rep}));
    rep->Release();
}

TEST(MakerRegistry, ObjectOutsideTheRepAndGpFamiliesHasNoMaker) {
    ZylBaseUnknown *object = new ZylBaseUnknown;
    // The lookup climbs from a class to its bases and never down to derived classes, so a plain
    // ZylBaseUnknown meets no registration and the result is null.
    EXPECT_EQ(nullptr, ZylVizBaseCodeExtension::GetExt(ZylProtocolVrmlMaker::ClassID(), object));
    object->Release();
}

}  // namespace
