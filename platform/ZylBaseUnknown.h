// Stand-in for the host platform's object model root: a reference-counted
// object that knows its metaclass.
//
// Reference counting: a new object holds one reference, owned by whoever
// created it. AddRef takes one more; Release gives one back and deletes the
// object (through the virtual destructor) when the last one goes. Every
// platform operation that stores an object pointer (a bag's AddChild, a
// surfacic rep's AddFace, SetGraphicMaterial, ...) takes over one reference
// from the caller; a caller that keeps using the object after handing it to a
// second owner calls AddRef first.
//
// Each class declares its identity with ZYL_DECLARE_CLASS in its declaration
// and ZYL_IMPLEMENT_CLASS(Class, Base) in its source file; that gives the
// static MetaObject(), ClassName() and the virtual GetMetaObject().
#ifndef ZYL_BASE_UNKNOWN_H
#define ZYL_BASE_UNKNOWN_H

#include "ZylMetaClass.h"

class ZylBaseUnknown;

#define ZYL_DECLARE_CLASS(Cls)                                                                     \
public:                                                                                            \
    static ZylMetaClass *MetaObject();                                                             \
    static const char *ClassName() { return #Cls; }                                                \
    ZylMetaClass *GetMetaObject() const override;                                                  \
                                                                                                   \
public:

// Defines the metaclass of Cls, derived from the metaclass of Base.
#define ZYL_IMPLEMENT_CLASS(Cls, Base)                                                             \
    ZylMetaClass *Cls::MetaObject() {                                                              \
        static ZylMetaClass meta(ZylIID::FromName(#Cls), #Cls, Base::MetaObject(), nullptr,        \
                                 ZylClassTypeImplementation);                                      \
        return &meta;                                                                              \
    }                                                                                              \
    ZylMetaClass *Cls::GetMetaObject() const { return Cls::MetaObject(); }

class ZylBaseUnknown {
public:
    ZylBaseUnknown();
    // A copy is a new object: it starts with its own single reference.
    ZylBaseUnknown(const ZylBaseUnknown &);
    ZylBaseUnknown &operator=(const ZylBaseUnknown &);

    // 0 and a new reference in *object when this object is of the class (or
    // derives from the class) identified by `iid`; else 1 and *object null.
    virtual int QueryInterface(const ZylIID &iid, void **object);
    virtual unsigned long AddRef();
    virtual unsigned long Release();
    virtual ZylMetaClass *GetMetaObject() const;
    // 1 when the object's own class has that name.
    virtual int IsA(const char *className) const;
    // 1 when the object's class has that name or derives from that class.
    virtual int IsAKindOf(const char *className) const;
    virtual ~ZylBaseUnknown();
    // 0 for a real object (a null handle answers 1).
    virtual int IsNull() const;
    // The implementation object behind this one: the object itself.
    virtual ZylBaseUnknown *GetImpl();
    virtual unsigned long GetRefCount() const;
    virtual int IsEqual(const ZylBaseUnknown *other) const;
    virtual const char *GetClassName() const;
    virtual const ZylIID &GetClassId() const;
    virtual int IsAKindOf(const ZylMetaClass *meta) const;
    // 1 when the class identified by `iid` is the object's class or one of its bases.
    virtual int IsAKindOfId(const ZylIID &iid) const;
    virtual const char *GetFrameworkName() const;
    // QueryInterface by class name.
    virtual int QueryInterfaceByName(const char *className, void **object);

    static ZylMetaClass *MetaObject();
    static const char *ClassName() { return "ZylBaseUnknown"; }

private:
    unsigned long _refCount;
};

// Releases an object if there is one and clears the pointer.
template <class T>
inline void ZylRelease(T *&object) {
    if (object) {
        object->Release();
        object = nullptr;
    }
}

#endif
