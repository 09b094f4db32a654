#ifndef ZYL_VRML_MAKER_BASE_H
#define ZYL_VRML_MAKER_BASE_H

// What every maker has in common: the class shape (destructor, GetID, Make, a
// creation function, its registration identifier) and the dispatch of an
// object to its own maker.

#include <new>

#include "ZylProtocolVrmlMaker.h"

// Declares one maker class. Its registration identifier is defined in
// ZylVrmlMakerRegistry.cpp, where all identifiers are constructed in table
// order.
#define ZYL_DECLARE_VRML_MAKER(Maker)                                                              \
    class Maker : public ZylProtocolVrmlMaker {                                                    \
    public:                                                                                        \
        ~Maker() override;                                                                         \
        const ZylVizBaseCodeExtensionID *GetID() const override;                                   \
        int Make(ZylVrmlOptions *writer) override;                                                 \
        /* A new maker, or null when it cannot be allocated. */                                    \
        static ZylVizBaseCodeExtension *Create();                                                  \
        static ZylVizBaseCodeExtensionID Registration;                                             \
    };

// The destructor, GetID and creation function of a declared maker.
#define ZYL_DEFINE_VRML_MAKER(Maker)                                                               \
    Maker::~Maker() = default;                                                                     \
    const ZylVizBaseCodeExtensionID *Maker::GetID() const { return &Registration; }                \
    ZylVizBaseCodeExtension *Maker::Create() { return new (std::nothrow) Maker; }

class ZylBaseUnknown;

// The maker of one object, held for one use and released at scope end.
class ZylVrmlMakerFor {
public:
    explicit ZylVrmlMakerFor(ZylBaseUnknown *object);
    ~ZylVrmlMakerFor();
    ZylVrmlMakerFor(const ZylVrmlMakerFor &) = delete;
    ZylVrmlMakerFor &operator=(const ZylVrmlMakerFor &) = delete;

    bool Exists() const { return maker_ != nullptr; }
    // Writes the object; nothing when it has no maker.
    void Make(ZylVrmlOptions *writer);

private:
    ZylProtocolVrmlMaker *maker_;
};

// Writes one object through its own maker; a null object or one without a
// maker writes nothing.
void ZylVrmlDispatch(ZylBaseUnknown *object, ZylVrmlOptions *writer);

#endif
