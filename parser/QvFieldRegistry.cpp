// The registry of field type names: QvField::createInstanceFromName.

#include <cstring>

#include "QvField.h"
#include "QvMFColor.h"
#include "QvMFFloat.h"
#include "QvMFLong.h"
#include "QvMFString.h"
#include "QvMFVec2f.h"
#include "QvMFVec3f.h"
#include "QvName.h"
#include "QvSFBitMask.h"
#include "QvSFBool.h"
#include "QvSFColor.h"
#include "QvSFEnum.h"
#include "QvSFFloat.h"
#include "QvSFImage.h"
#include "QvSFLong.h"
#include "QvSFMatrix.h"
#include "QvSFRotation.h"
#include "QvSFString.h"
#include "QvSFVec2f.h"
#include "QvSFVec3f.h"

namespace {

// Each instantiation has the same signature, whatever field type it makes, so that plain function
// pointers to them can sit in one table.
template <class Field>
QvField *makeField() {
    return new Field;
}

// Pairs a type name, as a file spells it, with the function that makes such a field. A new field
// type needs one more entry here to become declarable by name.
struct FieldFactory {
    const char *typeName;
    QvField *(*create)();
};

// In the order the names are tried.
const FieldFactory fieldFactories[] = {
    {"MFColor", makeField<QvMFColor>},       {"MFFloat", makeField<QvMFFloat>},
    {"MFLong", makeField<QvMFLong>},         {"MFString", makeField<QvMFString>},
    {"MFVec2f", makeField<QvMFVec2f>},       {"MFVec3f", makeField<QvMFVec3f>},
    {"SFBitMask", makeField<QvSFBitMask>},   {"SFBool", makeField<QvSFBool>},
    {"SFColor", makeField<QvSFColor>},       {"SFEnum", makeField<QvSFEnum>},
    {"SFFloat", makeField<QvSFFloat>},       {"SFImage", makeField<QvSFImage>},
    {"SFLong", makeField<QvSFLong>},         {"SFMatrix", makeField<QvSFMatrix>},
    {"SFRotation", makeField<QvSFRotation>}, {"SFString", makeField<QvSFString>},
    {"SFVec2f", makeField<QvSFVec2f>},       {"SFVec3f", makeField<QvSFVec3f>},
};

}  // namespace

// The match is exact and case-sensitive: "SFFloat" finds an entry, "sffloat" gives null. The new
// field has no owner yet; readFieldTypes, for one, calls setOwner on it and treats null as a
// failed read.
QvField *QvField::createInstanceFromName(const QvName &typeName) {
    const char *text = typeName.getString();
    for (const FieldFactory &factory : fieldFactories)
        if (std::strcmp(text, factory.typeName) == 0) return factory.create();
    return nullptr;
}
