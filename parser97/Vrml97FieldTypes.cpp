/*
 * Answers questions about field types and access kinds from two constant tables. Lookups by
 * enumerator use its number as the index, while lookups by name walk the table and compare the
 * text exactly, case included.
 */
#include "Vrml97FieldTypes.h"

#include <iterator>

namespace {

struct TypeFacts {
    Vrml97FieldType type;
    const char *name;
    // An SF row names itself here and an MF row names its SF type; IsMultiple relies on that
    // difference.
    Vrml97FieldType single;
    int floats;
};

// In the order of the enumeration.
const TypeFacts typeFacts[] = {
    {Vrml97FieldType::SFBool, "SFBool", Vrml97FieldType::SFBool, 0},
    {Vrml97FieldType::SFColor, "SFColor", Vrml97FieldType::SFColor, 3},
    {Vrml97FieldType::SFFloat, "SFFloat", Vrml97FieldType::SFFloat, 1},
    {Vrml97FieldType::SFImage, "SFImage", Vrml97FieldType::SFImage, 0},
    {Vrml97FieldType::SFInt32, "SFInt32", Vrml97FieldType::SFInt32, 0},
    {Vrml97FieldType::SFNode, "SFNode", Vrml97FieldType::SFNode, 0},
    {Vrml97FieldType::SFRotation, "SFRotation", Vrml97FieldType::SFRotation, 4},
    {Vrml97FieldType::SFString, "SFString", Vrml97FieldType::SFString, 0},
    {Vrml97FieldType::SFTime, "SFTime", Vrml97FieldType::SFTime, 0},
    {Vrml97FieldType::SFVec2f, "SFVec2f", Vrml97FieldType::SFVec2f, 2},
    {Vrml97FieldType::SFVec3f, "SFVec3f", Vrml97FieldType::SFVec3f, 3},
    {Vrml97FieldType::MFColor, "MFColor", Vrml97FieldType::SFColor, 3},
    {Vrml97FieldType::MFFloat, "MFFloat", Vrml97FieldType::SFFloat, 1},
    {Vrml97FieldType::MFInt32, "MFInt32", Vrml97FieldType::SFInt32, 0},
    {Vrml97FieldType::MFNode, "MFNode", Vrml97FieldType::SFNode, 0},
    {Vrml97FieldType::MFRotation, "MFRotation", Vrml97FieldType::SFRotation, 4},
    {Vrml97FieldType::MFString, "MFString", Vrml97FieldType::SFString, 0},
    {Vrml97FieldType::MFTime, "MFTime", Vrml97FieldType::SFTime, 0},
    {Vrml97FieldType::MFVec2f, "MFVec2f", Vrml97FieldType::SFVec2f, 2},
    {Vrml97FieldType::MFVec3f, "MFVec3f", Vrml97FieldType::SFVec3f, 3},
};

// The enumerator's number is the index, so a type added to the enumeration needs its row at the
// same position; a shifted row would give another type's facts.
const TypeFacts &FactsOf(Vrml97FieldType type) { return typeFacts[static_cast<int>(type)]; }

// The position is cast to and from Vrml97FieldAccess, so the order must match it: index 2 is both
// "eventIn" and EventIn.
const char *const accessNames[] = {"field", "exposedField", "eventIn", "eventOut"};

}  // namespace

namespace Vrml97FieldTypes {

bool FromName(const std::string &name, Vrml97FieldType &type) {
    for (const TypeFacts &facts : typeFacts)
        if (name == facts.name) {
            type = facts.type;
            return true;
        }
    // The caller's type is left as it was when no name matches.
    return false;
}

const char *Name(Vrml97FieldType type) { return FactsOf(type).name; }

// MFVec3f has SFVec3f as its single type, which differs, so it is multiple; SFVec3f has itself, so
// it is not.
bool IsMultiple(Vrml97FieldType type) { return FactsOf(type).single != type; }

Vrml97FieldType Single(Vrml97FieldType type) { return FactsOf(type).single; }

int FloatsPerValue(Vrml97FieldType type) { return FactsOf(type).floats; }

const char *AccessName(Vrml97FieldAccess access) { return accessNames[static_cast<int>(access)]; }

bool AccessFromName(const std::string &word, Vrml97FieldAccess &access) {
    for (std::size_t i = 0; i < std::size(accessNames); ++i)
        if (word == accessNames[i]) {
            access = static_cast<Vrml97FieldAccess>(i);
            return true;
        }
    return false;
}

}  // namespace Vrml97FieldTypes
