// Stand-in for the host platform's object model identity: interface
// identifiers, metaclasses (the class's name, identifier, base classes,
// framework) and the process-wide class dictionary.
//
// Each platform class has one metaclass, made on first use (function-local
// static), so it is safe to ask for it during static initialisation.
#ifndef ZYL_META_CLASS_H
#define ZYL_META_CLASS_H

#include <cstdint>
#include <string>

// A 128-bit interface or class identifier, laid out as a GUID.
struct ZylIID {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    bool operator==(const ZylIID &other) const;
    bool operator!=(const ZylIID &other) const { return !(*this == other); }

    // A stable identifier derived from a class name (for the platform's own
    // classes, which have no published identifier).
    static ZylIID FromName(const char *name);
};

// Identifier of the metaclass class itself, used as the class identifier of
// dictionary entries that hold metaclasses.
extern const ZylIID IID_ZylMetaClass;

// Class type values of a metaclass.
enum ZylClassType {
    ZylClassTypeImplementation = 1,
    ZylClassTypeExtension = 2,
    ZylClassTypeInterface = 8
};

class ZylMetaClass {
public:
    // `name` is copied. The bases may be null.
    ZylMetaClass(const ZylIID &id, const char *name, const ZylMetaClass *base,
                 const ZylMetaClass *secondBase, int classType);
    virtual ~ZylMetaClass();
    ZylMetaClass(const ZylMetaClass &) = delete;
    ZylMetaClass &operator=(const ZylMetaClass &) = delete;

    const ZylIID &GetClassId() const { return _id; }
    const char *GetName() const { return _name.c_str(); }
    const ZylMetaClass *GetBase() const { return _base; }
    const ZylMetaClass *GetSecondBase() const { return _secondBase; }
    int GetClassType() const { return _classType; }

    const char *GetFrameworkName() const { return _framework.c_str(); }
    void SetFrameworkName(const char *framework) { _framework = framework ? framework : ""; }

    // 1 when this class is `other` or derives from it (through either base), else 0.
    int IsAKindOf(const ZylMetaClass *other) const;
    // The same test by class name.
    int IsAKindOf(const char *className) const;

private:
    ZylIID _id;
    std::string _name;
    const ZylMetaClass *_base;
    const ZylMetaClass *_secondBase;
    int _classType;
    std::string _framework;
};

// Class dictionary: identifier -> metaclass, with the class and function names
// under which a class was declared. The dictionary does not own the metaclasses.

// Records (or updates) the metaclass of an identifier; its name is taken from the metaclass.
void ZylFillDictionary(const ZylIID &iid, const ZylIID &classId, ZylMetaClass *meta);
// Records (or updates) an entry with its class name and its creation function's name.
void AddDictionary(const ZylIID &iid, const ZylIID &classId, const char *className,
                   const char *functionName, ZylMetaClass *meta);
// Forgets an identifier (a library that goes away removes what it recorded).
void ZylRemoveDictionary(const ZylIID &iid);
// Look-ups; null when nothing is recorded.
ZylMetaClass *ZylLookupDictionary(const ZylIID &iid);
ZylMetaClass *ZylLookupDictionaryByName(const char *className);

#endif
