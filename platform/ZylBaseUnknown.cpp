/*
 * Answers questions about an object's class through the metaclass that the virtual GetMetaObject
 * returns, and counts the references that keep the object alive. A derived class that overrides
 * GetMetaObject thus gets its own answers from the inherited queries. A successful interface query
 * takes a reference, which the caller gives back with Release.
 */
#include "ZylBaseUnknown.h"

ZylBaseUnknown::ZylBaseUnknown() : _refCount(1) {}

ZylBaseUnknown::ZylBaseUnknown(const ZylBaseUnknown &) : _refCount(1) {}

ZylBaseUnknown &ZylBaseUnknown::operator=(const ZylBaseUnknown &) {
    return *this;  // the reference count belongs to the object, not to its value
}

ZylBaseUnknown::~ZylBaseUnknown() = default;

ZylMetaClass *ZylBaseUnknown::MetaObject() {
    // Built on the first call, so a derived metaclass that asks for its base finds it ready
    // whatever the order of the source files' initialisation.
    static ZylMetaClass meta(ZylIID::FromName("ZylBaseUnknown"), "ZylBaseUnknown", nullptr, nullptr,
                             ZylClassTypeInterface);
    return &meta;
}

ZylMetaClass *ZylBaseUnknown::GetMetaObject() const { return MetaObject(); }

unsigned long ZylBaseUnknown::AddRef() { return ++_refCount; }

unsigned long ZylBaseUnknown::Release() {
    // Kept in a local because the member is gone after the delete.
    const unsigned long left = --_refCount;
    if (left == 0) delete this;
    return left;
}

unsigned long ZylBaseUnknown::GetRefCount() const { return _refCount; }

int ZylBaseUnknown::IsAKindOfId(const ZylIID &iid) const {
    for (const ZylMetaClass *meta = GetMetaObject(); meta; meta = meta->GetBase())
        if (meta->GetClassId() == iid) return 1;
    // With no matching id up the chain, the class registered under the id is tried; an
    // unregistered id gives 0.
    const ZylMetaClass *registered = ZylLookupDictionary(iid);
    return registered && GetMetaObject()->IsAKindOf(registered);
}

int ZylBaseUnknown::QueryInterface(const ZylIID &iid, void **object) {
    if (!object) return 1;
    *object = nullptr;
    if (!IsAKindOfId(iid)) return 1;
    AddRef();
    *object = this;
    return 0;
}

int ZylBaseUnknown::QueryInterfaceByName(const char *className, void **object) {
    if (!object) return 1;
    *object = nullptr;
    if (!IsAKindOf(className)) return 1;
    AddRef();
    *object = this;
    return 0;
}

int ZylBaseUnknown::IsA(const char *className) const {
    // Comparing a std::string with a null pointer is undefined.
    if (!className) return 0;
    return std::string(GetMetaObject()->GetName()) == className;
}

int ZylBaseUnknown::IsAKindOf(const char *className) const {
    return GetMetaObject()->IsAKindOf(className);
}

int ZylBaseUnknown::IsAKindOf(const ZylMetaClass *meta) const {
    return GetMetaObject()->IsAKindOf(meta);
}

int ZylBaseUnknown::IsNull() const { return 0; }

ZylBaseUnknown *ZylBaseUnknown::GetImpl() { return this; }

int ZylBaseUnknown::IsEqual(const ZylBaseUnknown *other) const { return other == this; }

const char *ZylBaseUnknown::GetClassName() const { return GetMetaObject()->GetName(); }

const ZylIID &ZylBaseUnknown::GetClassId() const { return GetMetaObject()->GetClassId(); }

const char *ZylBaseUnknown::GetFrameworkName() const { return GetMetaObject()->GetFrameworkName(); }
