#ifndef ZYL_VRML_MAKER_H
#define ZYL_VRML_MAKER_H

#include "ZylBaseUnknown.h"
#include "ZylVrmlExport.h"

// Interface identifier of ZylVrmlMaker: 7ef4493b-ba64-0000-0280-030ba6000000.
extern ZYL_VRML_API const ZylIID IID_ZylVrmlMaker;

// The object-model face of the export for the platform's class dictionary:
// an interface with its identifier, its metaclass and its framework name.
// No class of this library implements its one operation.
class ZYL_VRML_API ZylVrmlMaker : public ZylBaseUnknown {
public:
    virtual int MakeVrml(void *writer) = 0;

    // The metaclass, made and entered in the class dictionary on first call.
    static ZylMetaClass *MetaObject();
    static const char *ClassName();
    static const ZylIID &ClassId();

    static ZylMetaClass *meta_object;
};

#endif
