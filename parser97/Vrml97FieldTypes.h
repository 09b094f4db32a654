#ifndef VRML97_FIELD_TYPES_H
#define VRML97_FIELD_TYPES_H

// The field types by name and the four kinds of interface member.

#include <string>

#include "Vrml97Node.h"

enum class Vrml97FieldAccess : unsigned char { Field, ExposedField, EventIn, EventOut };

namespace Vrml97FieldTypes {

// The type named name ("SFVec3f"...); false when it names none.
bool FromName(const std::string &name, Vrml97FieldType &type);
const char *Name(Vrml97FieldType type);
bool IsMultiple(Vrml97FieldType type);
// The single-value type of an MF type (the type itself for SF types).
Vrml97FieldType Single(Vrml97FieldType type);
// Floats per value of the float-valued types (0 for the others).
int FloatsPerValue(Vrml97FieldType type);
// "field", "exposedField", "eventIn", "eventOut".
const char *AccessName(Vrml97FieldAccess access);
// The keyword's kind; false for any other word.
bool AccessFromName(const std::string &word, Vrml97FieldAccess &access);

}  // namespace Vrml97FieldTypes

#endif
