#ifndef ZYL_PROTOCOL_VRML_MAKER_H
#define ZYL_PROTOCOL_VRML_MAKER_H

#include "ZylVizBaseCodeExtension.h"
#include "ZylVrmlExport.h"

class ZylVrmlOptions;

// The export's code-extension protocol. Every platform class that can appear
// in an exported scene has a maker derived from this class, registered with
// the platform under the protocol's identifier; to write an object, ask the
// platform for its extension (GetExt with ClassID()), call Make with the
// writer and release the extension.
class ZYL_VRML_API ZylProtocolVrmlMaker : public ZylVizBaseCodeExtension {
public:
    ZylProtocolVrmlMaker();
    ZylProtocolVrmlMaker(const ZylProtocolVrmlMaker &other);
    ZylProtocolVrmlMaker &operator=(const ZylProtocolVrmlMaker &other);
    ~ZylProtocolVrmlMaker() override;

    // The protocol's identifier; makers return their own registration's.
    const ZylVizBaseCodeExtensionID *GetID() const override;
    // Writes the object the extension was created for (GetImpl) through the
    // writer. Callers do not use the result.
    virtual int Make(ZylVrmlOptions *writer) = 0;

    static const ZylVizBaseCodeExtensionID *ClassID();

    static ZylVizBaseCodeExtensionID _ZylProtocolVrmlMakerID;
};

#endif
