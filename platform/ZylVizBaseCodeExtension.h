// Stand-in for the host platform's code-extension registry.
//
// A code extension adds behaviour to a platform class from outside: a library
// registers, under a protocol name, one creation function per class it
// handles (ZylVizBaseCodeExtensionID, constructed at load and destroyed at
// unload). GetExt(protocol, object) creates the extension registered under the
// protocol for the object's class or, when that class has none, for its
// nearest base class that has one, bound to that object (GetImpl).
//
// Extensions are reference counted like platform objects: GetExt returns a new
// reference, which the caller gives back with Release. An extension holds a
// reference on its object for as long as it lives.
//
// The registry is a function-local static, so identifiers may be constructed
// during any library's static initialisation, in any order.
#ifndef ZYL_VIZ_BASE_CODE_EXTENSION_H
#define ZYL_VIZ_BASE_CODE_EXTENSION_H

#include "ZylBaseUnknown.h"

#include <string>

class ZylVizBaseCodeExtension;
class ZylVizBaseCodeExtensionID;

typedef ZylVizBaseCodeExtension *(*ZylCodeExtensionCreateFunction)();

// The interface root of extensions. Its virtual operations, in order, are the
// first slots of every extension.
class ZylVizBaseIUnknown {
public:
    virtual int QueryInterface(const ZylIID &iid, void **object) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;
    virtual ZylMetaClass *GetMetaObject() const = 0;
    virtual int IsA(const char *className) const = 0;
    virtual int IsAKindOf(const char *className) const = 0;
    virtual ~ZylVizBaseIUnknown();
};

class ZylVizBaseCodeExtension : public ZylVizBaseIUnknown {
public:
    ZylVizBaseCodeExtension();
    // A copy is bound to the same object, with a reference count of its own.
    ZylVizBaseCodeExtension(const ZylVizBaseCodeExtension &other);
    ZylVizBaseCodeExtension &operator=(const ZylVizBaseCodeExtension &other);

    // 0 and a new reference when the extension is of the class identified by `iid`.
    int QueryInterface(const ZylIID &iid, void **object) override;
    unsigned long AddRef() override;
    unsigned long Release() override;
    ZylMetaClass *GetMetaObject() const override;
    int IsA(const char *className) const override;
    int IsAKindOf(const char *className) const override;
    ~ZylVizBaseCodeExtension() override;
    // 1 when the extension is bound to no object.
    virtual int IsNull() const;
    // The identifier the extension was created from (null for one made by hand).
    virtual const ZylVizBaseCodeExtensionID *GetID() const;

    // The object the extension was created for (no new reference).
    ZylBaseUnknown *GetImpl() const { return _impl; }

    // A new reference to the extension of `object` under `protocol`, or null.
    static ZylVizBaseCodeExtension *GetExt(const ZylVizBaseCodeExtensionID *protocol,
                                           ZylBaseUnknown *object);
    static ZylVizBaseCodeExtension *GetExt(const ZylVizBaseCodeExtensionID &protocol,
                                           ZylBaseUnknown *object) {
        return GetExt(&protocol, object);
    }

    static ZylMetaClass *MetaObject();

private:
    friend class ZylVizBaseCodeExtensionID;
    void Bind(ZylBaseUnknown *object, const ZylVizBaseCodeExtensionID *id);

    unsigned long _refCount;
    ZylBaseUnknown *_impl;
    const ZylVizBaseCodeExtensionID *_id;
};

// One registration: an extension (by name) of a class (by name) under a
// protocol (by name), with its creation function. A protocol identifier is
// made with no extension name, no class name and no creation function.
class ZylVizBaseCodeExtensionID {
public:
    ZylVizBaseCodeExtensionID(const char *extensionName, const char *className,
                              const char *protocolName, ZylCodeExtensionCreateFunction create);
    ~ZylVizBaseCodeExtensionID();
    ZylVizBaseCodeExtensionID(const ZylVizBaseCodeExtensionID &) = delete;
    ZylVizBaseCodeExtensionID &operator=(const ZylVizBaseCodeExtensionID &) = delete;

    // Null when not given.
    const char *GetExtensionName() const;
    const char *GetClassName() const;
    const char *GetProtocolName() const;
    ZylCodeExtensionCreateFunction GetCreateFunction() const { return _create; }

    // The live registration with a creation function for exactly this class
    // name under this protocol name (the latest one when several), or null.
    static const ZylVizBaseCodeExtensionID *Find(const char *protocolName, const char *className);
    // Number of live identifiers registered under a protocol name.
    static int CountRegistered(const char *protocolName);

private:
    std::string _extensionName, _className, _protocolName;
    bool _hasExtensionName, _hasClassName, _hasProtocolName;
    ZylCodeExtensionCreateFunction _create;
};

#endif
