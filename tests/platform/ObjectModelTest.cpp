// Reference counting, metaclasses, the class dictionary and the
// code-extension registry's nearest-base look-up.
#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "ZylBaseUnknown.h"
#include "ZylGraphicPrimitive.h"
#include "ZylRep.h"
#include "ZylVizBaseCodeExtension.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shared by the tests of this file, so each test that reads it sets it to 0 first; otherwise its
// result would depend on which tests ran before.
int destroyedReps = 0;

// A rep that counts its destructions, to see that releases free exactly once.
class CountedRep : public ZylRep {
    ZYL_DECLARE_CLASS(CountedRep)
public:
    CountedRep() = default;

protected:
    // The protected destructor keeps test code from deleting a rep or putting one on the stack, so
    // its life can end only through the reference count.
    ~CountedRep() override { ++destroyedReps; }
};
ZYL_IMPLEMENT_CLASS(CountedRep, ZylRep)

// A small class chain for the registry: Base <- Middle <- Leaf; Lone derives
// straight from the object-model root.
class ProbeBase : public ZylGraphicPrimitive {
    ZYL_DECLARE_CLASS(ProbeBase)
protected:
    ~ProbeBase() override = default;
};
ZYL_IMPLEMENT_CLASS(ProbeBase, ZylGraphicPrimitive)

class ProbeMiddle : public ProbeBase {
    ZYL_DECLARE_CLASS(ProbeMiddle)
protected:
    ~ProbeMiddle() override = default;
};
ZYL_IMPLEMENT_CLASS(ProbeMiddle, ProbeBase)

class ProbeLeaf : public ProbeMiddle {
    ZYL_DECLARE_CLASS(ProbeLeaf)
protected:
    ~ProbeLeaf() override = default;
};
// The second argument repeats the C++ base class. The look-ups below climb this chain, from
// ProbeLeaf through ProbeMiddle to ProbeBase.
ZYL_IMPLEMENT_CLASS(ProbeLeaf, ProbeMiddle)

class ProbeLone : public ZylBaseUnknown {
    ZYL_DECLARE_CLASS(ProbeLone)
protected:
    ~ProbeLone() override = default;
};
ZYL_IMPLEMENT_CLASS(ProbeLone, ZylBaseUnknown)

int liveExtensions = 0;

// An extension that says which registration made it.
class ProbeExtension : public ZylVizBaseCodeExtension {
public:
    // Counts up here and down in the destructor, so a test that ends with liveExtensions at 0 has
    // leaked no extension.
    explicit ProbeExtension(const char *tag) : tag(tag) { ++liveExtensions; }
    ~ProbeExtension() override { --liveExtensions; }
    // The makers below all build this same class, so the tag is what shows which of them ran.
    std::string tag;
};

// A maker takes no arguments, so each tag needs a function of its own.
ZylVizBaseCodeExtension *MakeBaseExtension() { return new ProbeExtension("base"); }
ZylVizBaseCodeExtension *MakeLeafExtension() { return new ProbeExtension("leaf"); }
ZylVizBaseCodeExtension *MakeGPExtension() { return new ProbeExtension("gp"); }
ZylVizBaseCodeExtension *MakeNothing() { return nullptr; }

// Registered during static initialisation, as a library's makers are.
ZylVizBaseCodeExtensionID probeProtocol(nullptr, nullptr, "ProbeProtocol", nullptr);
// ProbeMiddle has no lasting entry of its own: looking it up has to climb to this one.
ZylVizBaseCodeExtensionID baseEntry("ProbeMakerBase", "ProbeBase", "ProbeProtocol",
                                    MakeBaseExtension);
ZylVizBaseCodeExtensionID leafEntry("ProbeMakerLeaf", "ProbeLeaf", "ProbeProtocol",
                                    MakeLeafExtension);
// Registers ProbeLone under a different protocol, to show that a matching class is not enough: the
// protocol has to match as well.
ZylVizBaseCodeExtensionID otherProtocolEntry("OtherMaker", "ProbeLone", "OtherProtocol",
                                             MakeBaseExtension);

// The downcast holds because each maker in this file that returns an object returns a
// ProbeExtension. Read the tag before releasing the extension.
std::string TagOf(ZylVizBaseCodeExtension *extension) {
    return extension ? static_cast<ProbeExtension *>(extension)->tag : std::string("none");
}

}  // namespace

TEST(ReferenceCounting, ReleaseFreesOnceWhenTheLastReferenceGoes) {
    destroyedReps = 0;
    CountedRep *rep = new CountedRep();
    // A new object starts with one reference, which belongs to whoever created it.
    EXPECT_EQ(rep->GetRefCount(), 1u);
    EXPECT_EQ(rep->AddRef(), 2u);
    EXPECT_EQ(rep->Release(), 1u);
    EXPECT_EQ(destroyedReps, 0);
    // This call destroys the rep, so from here on the test reads only the returned count and the
    // counter, not the pointer.
    EXPECT_EQ(rep->Release(), 0u);
    EXPECT_EQ(destroyedReps, 1);
}

TEST(ReferenceCounting, BagOwnsTheReferencesItWasHanded) {
    destroyedReps = 0;
    Zyl3DBagRep *outer = Zyl3DBagRep::CreateRep();
    Zyl3DBagRep *inner = Zyl3DBagRep::CreateRep();
    CountedRep *shared = new CountedRep();
    // AddChild takes over the reference that the caller holds. That is why inner and shared are
    // not released by the test itself.
    inner->AddChild(shared);
    shared->AddRef();  // a second parent takes a reference of its own
    outer->AddChild(shared);
    outer->AddChild(inner);
    // A null child is stored as an entry. GetChild(2) below is null because of it, whereas 3 and
    // -1 are null because they are out of range.
    outer->AddChild(nullptr);
    EXPECT_EQ(shared->GetRefCount(), 2u);
    EXPECT_EQ(outer->GetChildCount(), 3);
    EXPECT_EQ(outer->GetChild(2), nullptr);
    EXPECT_EQ(outer->GetChild(3), nullptr);
    EXPECT_EQ(outer->GetChild(-1), nullptr);

    // Gives back outer's reference, taking shared from 2 to 1; inner still holds the last one, so
    // nothing is destroyed yet.
    EXPECT_EQ(outer->RemoveChild(shared), 1);
    EXPECT_EQ(destroyedReps, 0);
    outer->Release();  // frees inner, which gives back the last reference of shared
    EXPECT_EQ(destroyedReps, 1);
}

TEST(ReferenceCounting, BagRefusesToContainItself) {
    destroyedReps = 0;
    Zyl3DBagRep *top = Zyl3DBagRep::CreateRep();
    Zyl3DBagRep *middle = Zyl3DBagRep::CreateRep();
    top->AddChild(middle);
    // Serves as a witness: it is destroyed only if top really goes away at the end, which a
    // reference cycle would prevent.
    top->AddChild(new CountedRep());
    // AddChild uses up one reference even when it refuses, so the test takes an extra one before
    // each refused call. Without it, the refusal would free top.
    top->AddRef();
    EXPECT_EQ(middle->AddChild(top), 0);  // would be a cycle; the reference is given back
    top->AddRef();
    EXPECT_EQ(top->AddChild(top), 0);
    EXPECT_EQ(top->GetRefCount(), 1u);
    EXPECT_EQ(middle->GetChildCount(), 0);
    top->Release();
    EXPECT_EQ(destroyedReps, 1);
}

TEST(MetaClass, KindOfFollowsTheBaseChain) {
    ZylMetaClass *leaf = ProbeLeaf::MetaObject();
    EXPECT_EQ(leaf, ProbeLeaf::MetaObject());  // one metaclass per class
    EXPECT_STREQ(leaf->GetName(), "ProbeLeaf");
    EXPECT_TRUE(leaf->IsAKindOf(ProbeBase::MetaObject()));
    EXPECT_TRUE(leaf->IsAKindOf(ZylBaseUnknown::MetaObject()));
    EXPECT_TRUE(leaf->IsAKindOf("ZylGraphicPrimitive"));
    // The relation runs one way: a base is not a kind of its derived class.
    EXPECT_FALSE(ProbeBase::MetaObject()->IsAKindOf(leaf));
    EXPECT_FALSE(leaf->IsAKindOf(ZylRep::MetaObject()));
    // The cast picks the metaclass overload; a bare nullptr would fit the name overload too.
    EXPECT_FALSE(leaf->IsAKindOf(static_cast<const ZylMetaClass *>(nullptr)));
    // A class with two bases is a kind of each.
    const ZylMetaClass both(ZylIID::FromName("ProbeBoth"), "ProbeBoth", ZylRep::MetaObject(), leaf,
                            ZylClassTypeImplementation);
    // Reached through the second base, by way of leaf and ProbeMiddle; the next line is reached
    // through the first.
    EXPECT_TRUE(both.IsAKindOf(ProbeBase::MetaObject()));
    EXPECT_TRUE(both.IsAKindOf("ZylRep"));

    // Seen through an object, as the export asks of a rep.
    Zyl3DPlanarFaceGP *face =
        new Zyl3DPlanarFaceGP(nullptr, 0, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0,
                              nullptr, nullptr, 3, 21, nullptr, nullptr);
    EXPECT_TRUE(face->GetMetaObject()->IsAKindOf(Zyl3DFaceGP::MetaObject()));
    // IsA accepts only the object's exact class, while IsAKindOf also accepts its bases.
    EXPECT_TRUE(face->IsA("Zyl3DPlanarFaceGP"));
    EXPECT_FALSE(face->IsA("Zyl3DFaceGP"));
    EXPECT_TRUE(face->IsAKindOf("Zyl3DFaceGP"));

    void *asFace = nullptr;
    // 0 means success here. The pointer handed out carries a reference of its own, so the count
    // rises to 2 and one Release pairs with it.
    EXPECT_EQ(face->QueryInterface(Zyl3DFaceGP::MetaObject()->GetClassId(), &asFace), 0);
    EXPECT_EQ(asFace, face);
    EXPECT_EQ(face->GetRefCount(), 2u);
    face->Release();
    // Starts out non-null so that the check below proves that a failed query clears the output.
    void *asRep = face;
    EXPECT_EQ(face->QueryInterface(ZylRep::MetaObject()->GetClassId(), &asRep), 1);
    EXPECT_EQ(asRep, nullptr);
    face->Release();
}

TEST(ClassDictionary, RecordsLooksUpAndForgets) {
    const ZylIID iid = {
        0x7ef4493b, 0xba64, 0x0000, {0x02, 0x80, 0x03, 0x0b, 0xa6, 0x99, 0x00, 0x01}};
    ZylMetaClass meta(iid, "ProbeInterface", ZylBaseUnknown::MetaObject(), nullptr,
                      ZylClassTypeInterface);
    // The dictionary hands back this very address, and meta lives on the stack, so the entry has
    // to be removed before the test returns.
    ZylFillDictionary(iid, IID_ZylMetaClass, &meta);
    EXPECT_EQ(ZylLookupDictionary(iid), &meta);
    EXPECT_EQ(ZylLookupDictionaryByName("ProbeInterface"), &meta);
    // The same identifier is recorded again with another name, and the object can then be found
    // under the new name.
    AddDictionary(iid, IID_ZylMetaClass, "ProbeInterfaceRenamed", "MetaObject", &meta);
    EXPECT_EQ(ZylLookupDictionaryByName("ProbeInterfaceRenamed"), &meta);
    ZylRemoveDictionary(iid);
    EXPECT_EQ(ZylLookupDictionary(iid), nullptr);
    EXPECT_NE(ZylIID::FromName("A"), ZylIID::FromName("B"));
}

TEST(CodeExtensionRegistry, FindsTheNearestRegisteredClass) {
    struct Case {
        ZylBaseUnknown *object;
        const char *expected;
    };
    ProbeLeaf *leaf = new ProbeLeaf();
    ProbeMiddle *middle = new ProbeMiddle();
    ProbeBase *base = new ProbeBase();
    ProbeLone *lone = new ProbeLone();
    // ProbeLeaf has its own entry, ProbeMiddle falls back to its base's, and no ProbeProtocol
    // entry lies on ProbeLone's chain.
    const Case cases[] = {{leaf, "leaf"}, {middle, "base"}, {base, "base"}, {lone, "none"}};
    for (const Case &c : cases) {
        ZylVizBaseCodeExtension *extension =
            ZylVizBaseCodeExtension::GetExt(probeProtocol, c.object);
        EXPECT_EQ(TagOf(extension), c.expected) << c.object->GetClassName();
        if (extension) {
            EXPECT_EQ(extension->GetImpl(), c.object);
            EXPECT_FALSE(extension->IsNull());
            EXPECT_EQ(c.object->GetRefCount(), 2u);  // the extension holds the object
            extension->Release();
        }
        // Checked for lone as well: a look-up that finds nothing must leave no reference behind.
        EXPECT_EQ(c.object->GetRefCount(), 1u);
        c.object->Release();
    }
    EXPECT_EQ(liveExtensions, 0);
}

TEST(CodeExtensionRegistry, EachCallGivesANewReferenceThatOutlivesTheCaller) {
    ProbeLeaf *leaf = new ProbeLeaf();
    ZylVizBaseCodeExtension *first = ZylVizBaseCodeExtension::GetExt(&probeProtocol, leaf);
    ZylVizBaseCodeExtension *second = ZylVizBaseCodeExtension::GetExt(&probeProtocol, leaf);
    // Asserts rather than expects, since the lines below use both pointers.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The identifier is the registry entry that made the extension, not the protocol object passed
    // to GetExt.
    EXPECT_EQ(first->GetID(), &leafEntry);
    // Drops the creator's reference, so 3 becomes 2, one for each extension. After the last
    // extension is released, leaf must not be used.
    leaf->Release();  // the extensions keep the object alive
    EXPECT_EQ(first->GetImpl(), second->GetImpl());
    EXPECT_EQ(first->GetImpl()->GetRefCount(), 2u);
    first->AddRef();
    first->Release();
    first->Release();
    second->Release();
    EXPECT_EQ(liveExtensions, 0);
}

TEST(CodeExtensionRegistry, RegistrationLastsAsLongAsItsIdentifier) {
    ProbeMiddle *middle = new ProbeMiddle();
    {
        // The entry exists only inside this block. While it does, ProbeMiddle has an exact match,
        // which wins over the one for ProbeBase.
        ZylVizBaseCodeExtensionID gpEntry("ProbeMakerGP", "ProbeMiddle", "ProbeProtocol",
                                          MakeGPExtension);
        ZylVizBaseCodeExtension *extension = ZylVizBaseCodeExtension::GetExt(probeProtocol, middle);
        EXPECT_EQ(TagOf(extension), "gp");
        if (extension) extension->Release();
        // The count includes probeProtocol itself, which names the protocol but has no maker: with
        // baseEntry, leafEntry and gpEntry that makes 4, and 3 after the block.
        EXPECT_EQ(ZylVizBaseCodeExtensionID::CountRegistered("ProbeProtocol"), 4);
    }
    ZylVizBaseCodeExtension *extension = ZylVizBaseCodeExtension::GetExt(probeProtocol, middle);
    EXPECT_EQ(TagOf(extension), "base");
    if (extension) extension->Release();
    EXPECT_EQ(ZylVizBaseCodeExtensionID::CountRegistered("ProbeProtocol"), 3);

    // Another protocol's entries, a null object or protocol, and a creation
    // function that fails all give nothing.
    ZylVizBaseCodeExtensionID otherProtocol(nullptr, nullptr, "OtherProtocol", nullptr);
    // The only maker under this protocol is for ProbeLone, which is not on middle's chain.
    EXPECT_EQ(ZylVizBaseCodeExtension::GetExt(otherProtocol, middle), nullptr);
    EXPECT_EQ(ZylVizBaseCodeExtension::GetExt(probeProtocol, nullptr), nullptr);
    EXPECT_EQ(ZylVizBaseCodeExtension::GetExt(
                  static_cast<const ZylVizBaseCodeExtensionID *>(nullptr), middle),
              nullptr);
    {
        ZylVizBaseCodeExtensionID failing("ProbeMakerFailing", "ProbeMiddle", "ProbeProtocol",
                                          MakeNothing);
        // Once the nearest entry's maker returns null the search ends; it does not go on to the
        // entry for ProbeBase.
        EXPECT_EQ(ZylVizBaseCodeExtension::GetExt(probeProtocol, middle), nullptr);
    }
    // None of the failed look-ups above may have kept a reference to middle.
    EXPECT_EQ(middle->GetRefCount(), 1u);
    middle->Release();
    EXPECT_STREQ(baseEntry.GetClassName(), "ProbeBase");
    EXPECT_EQ(probeProtocol.GetClassName(), nullptr);
    EXPECT_STREQ(otherProtocolEntry.GetProtocolName(), "OtherProtocol");
}
