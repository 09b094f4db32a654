// The maker protocol class and the ZylVrmlMaker interface's identity. The
// identifiers themselves are constructed in ZylVrmlMakerRegistry.cpp, in the
// order in which they register.

#include "ZylProtocolVrmlMaker.h"
#include "ZylVrmlMaker.h"

ZylProtocolVrmlMaker::ZylProtocolVrmlMaker() = default;

ZylProtocolVrmlMaker::ZylProtocolVrmlMaker(const ZylProtocolVrmlMaker &other)
    : ZylVizBaseCodeExtension(other) {}

ZylProtocolVrmlMaker &ZylProtocolVrmlMaker::operator=(const ZylProtocolVrmlMaker &other) {
    ZylVizBaseCodeExtension::operator=(other);
    return *this;
}

ZylProtocolVrmlMaker::~ZylProtocolVrmlMaker() = default;

const ZylVizBaseCodeExtensionID *ZylProtocolVrmlMaker::GetID() const {
    return &_ZylProtocolVrmlMakerID;
}

const ZylVizBaseCodeExtensionID *ZylProtocolVrmlMaker::ClassID() {
    return &_ZylProtocolVrmlMakerID;
}

const ZylIID IID_ZylVrmlMaker = {
    0x7ef4493b, 0xba64, 0x0000, {0x02, 0x80, 0x03, 0x0b, 0xa6, 0x00, 0x00, 0x00}};

ZylMetaClass *ZylVrmlMaker::meta_object = nullptr;

ZylMetaClass *ZylVrmlMaker::MetaObject() {
    if (meta_object) return meta_object;
    // Lives as long as the process: the class dictionary keeps pointing at it.
    meta_object = new ZylMetaClass(IID_ZylVrmlMaker, "ZylVrmlMaker", ZylBaseUnknown::MetaObject(),
                                   nullptr, ZylClassTypeInterface);
    AddDictionary(IID_ZylVrmlMaker, IID_ZylMetaClass, "ZylVrmlMaker", "MetaObject", meta_object);
    meta_object->SetFrameworkName("VisualizationInteroperability");
    return meta_object;
}

const char *ZylVrmlMaker::ClassName() { return MetaObject()->GetName(); }

const ZylIID &ZylVrmlMaker::ClassId() { return MetaObject()->GetClassId(); }
