#ifndef QV_BINDING_ENUM_H
#define QV_BINDING_ENUM_H

#include "QvFieldRegistration.h"

// The "Binding" enum table shared by MaterialBinding and NormalBinding: the
// same eight names with the values of the classes' own Binding enums.
inline void qvAddBindingEnumValues(QvFieldRegistration &fields) {
    static const char *const names[] = {"DEFAULT",          "OVERALL",           "PER_PART",
                                        "PER_PART_INDEXED", "PER_FACE",          "PER_FACE_INDEXED",
                                        "PER_VERTEX",       "PER_VERTEX_INDEXED"};
    for (int value = 0; value < 8; value++) fields.addEnumValue("Binding", names[value], value);
}

#endif
