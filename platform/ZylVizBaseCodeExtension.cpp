/*
 * Finds and creates extension objects for platform objects, chosen by a protocol name and a class
 * name. Identifiers enter a shared registry when constructed and leave it when destroyed. GetExt
 * walks up the object's classes, asks Find for an identifier at each one, and binds the extension
 * it creates to the object. An extension holds a counted reference to its object but a plain
 * pointer to its identifier, which must therefore outlive any use of GetID's result.
 */
#include "ZylVizBaseCodeExtension.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// Live identifiers in order of construction.
std::vector<const ZylVizBaseCodeExtensionID *> &Registry() {
    // Built on first use, so identifiers that are static objects in other source files can
    // register whatever their initialization order. It is also complete before the first such
    // identifier is, and so is destroyed after it.
    static std::vector<const ZylVizBaseCodeExtensionID *> registry;
    return registry;
}

// Null matches nothing, not even another null, so an identifier lacking a name is not found by it.
bool SameName(const char *a, const char *b) { return a && b && std::string(a) == b; }

}  // namespace

ZylVizBaseIUnknown::~ZylVizBaseIUnknown() = default;

// ----------------------------------------------------------------------------
// Identifiers

ZylVizBaseCodeExtensionID::ZylVizBaseCodeExtensionID(const char *extensionName,
                                                     const char *className,
                                                     const char *protocolName,
                                                     ZylCodeExtensionCreateFunction create)
    : _extensionName(extensionName ? extensionName : ""), _className(className ? className : ""),
      _protocolName(protocolName ? protocolName : ""), _hasExtensionName(extensionName != nullptr),
      _hasClassName(className != nullptr), _hasProtocolName(protocolName != nullptr),
      _create(create) {
    Registry().push_back(this);
}

ZylVizBaseCodeExtensionID::~ZylVizBaseCodeExtensionID() {
    std::vector<const ZylVizBaseCodeExtensionID *> &registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

const char *ZylVizBaseCodeExtensionID::GetExtensionName() const {
    // The stored string is empty for both a null and an empty name; the flag keeps them apart, so
    // null comes back as null.
    return _hasExtensionName ? _extensionName.c_str() : nullptr;
}

const char *ZylVizBaseCodeExtensionID::GetClassName() const {
    return _hasClassName ? _className.c_str() : nullptr;
}

const char *ZylVizBaseCodeExtensionID::GetProtocolName() const {
    return _hasProtocolName ? _protocolName.c_str() : nullptr;
}

const ZylVizBaseCodeExtensionID *ZylVizBaseCodeExtensionID::Find(const char *protocolName,
                                                                 const char *className) {
    const std::vector<const ZylVizBaseCodeExtensionID *> &registry = Registry();
    // Newest first: of two identifiers with the same names the later one wins, and the earlier is
    // found again once the later is destroyed.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        const ZylVizBaseCodeExtensionID *id = *it;
        // Identifiers without a create function are passed over here, though CountRegistered
        // counts them. GetExt relies on this when it calls the function unchecked.
        if (id->_create && SameName(id->GetProtocolName(), protocolName) &&
            SameName(id->GetClassName(), className))
            return id;
    }
    return nullptr;
}

int ZylVizBaseCodeExtensionID::CountRegistered(const char *protocolName) {
    int count = 0;
    for (const ZylVizBaseCodeExtensionID *id : Registry())
        if (SameName(id->GetProtocolName(), protocolName)) ++count;
    return count;
}

// ----------------------------------------------------------------------------
// Extensions

ZylVizBaseCodeExtension::ZylVizBaseCodeExtension() : _refCount(1), _impl(nullptr), _id(nullptr) {}

// The copy shares the object but starts its own count at 1, whatever the count of the original.
ZylVizBaseCodeExtension::ZylVizBaseCodeExtension(const ZylVizBaseCodeExtension &other)
    : ZylVizBaseIUnknown(other), _refCount(1), _impl(other._impl), _id(other._id) {
    if (_impl) _impl->AddRef();
}

ZylVizBaseCodeExtension &ZylVizBaseCodeExtension::operator=(const ZylVizBaseCodeExtension &other) {
    // The count stays as it is, since it belongs to the holders of this extension.
    if (this != &other) Bind(other._impl, other._id);
    return *this;
}

ZylVizBaseCodeExtension::~ZylVizBaseCodeExtension() { ZylRelease(_impl); }

void ZylVizBaseCodeExtension::Bind(ZylBaseUnknown *object, const ZylVizBaseCodeExtensionID *id) {
    if (object) object->AddRef();  // before releasing the old one: it may be the same object
    ZylRelease(_impl);
    _impl = object;
    _id = id;
}

ZylMetaClass *ZylVizBaseCodeExtension::MetaObject() {
    static ZylMetaClass meta(ZylIID::FromName("ZylVizBaseCodeExtension"), "ZylVizBaseCodeExtension",
                             nullptr, nullptr, ZylClassTypeExtension);
    return &meta;
}

ZylMetaClass *ZylVizBaseCodeExtension::GetMetaObject() const { return MetaObject(); }

int ZylVizBaseCodeExtension::QueryInterface(const ZylIID &iid, void **object) {
    if (!object) return 1;
    *object = nullptr;
    // Follows first bases only, unlike GetExt. On a match the caller gets a reference to release.
    for (const ZylMetaClass *meta = GetMetaObject(); meta; meta = meta->GetBase())
        if (meta->GetClassId() == iid) {
            AddRef();
            *object = this;
            return 0;
        }
    return 1;
}

unsigned long ZylVizBaseCodeExtension::AddRef() { return ++_refCount; }

unsigned long ZylVizBaseCodeExtension::Release() {
    // Kept in a local because the member is gone after the delete.
    const unsigned long left = --_refCount;
    if (left == 0) delete this;
    return left;
}

int ZylVizBaseCodeExtension::IsA(const char *className) const {
    return SameName(GetMetaObject()->GetName(), className);
}

int ZylVizBaseCodeExtension::IsAKindOf(const char *className) const {
    return GetMetaObject()->IsAKindOf(className);
}

int ZylVizBaseCodeExtension::IsNull() const { return _impl == nullptr; }

const ZylVizBaseCodeExtensionID *ZylVizBaseCodeExtension::GetID() const { return _id; }

ZylVizBaseCodeExtension *ZylVizBaseCodeExtension::GetExt(const ZylVizBaseCodeExtensionID *protocol,
                                                         ZylBaseUnknown *object) {
    if (!protocol || !object || !protocol->GetProtocolName()) return nullptr;
    const char *protocolName = protocol->GetProtocolName();

    // Breadth-first up the class chain: the class itself, then its bases
    // (first base before second), nearest first.
    std::deque<const ZylMetaClass *> pending{object->GetMetaObject()};
    // A base reached by two paths is looked up once: for D with bases B and C, both derived from
    // A, the order is D, B, C, A.
    std::vector<const ZylMetaClass *> seen;
    while (!pending.empty()) {
        const ZylMetaClass *meta = pending.front();
        pending.pop_front();
        if (!meta || std::find(seen.begin(), seen.end(), meta) != seen.end()) continue;
        seen.push_back(meta);
        if (const ZylVizBaseCodeExtensionID *id =
                ZylVizBaseCodeExtensionID::Find(protocolName, meta->GetName())) {
            ZylVizBaseCodeExtension *extension = id->GetCreateFunction()();
            if (extension) extension->Bind(object, id);
            // The nearest match ends the search, even when its create function returned null; no
            // base class is tried then.
            return extension;
        }
        pending.push_back(meta->GetBase());
        pending.push_back(meta->GetSecondBase());
    }
    return nullptr;
}
