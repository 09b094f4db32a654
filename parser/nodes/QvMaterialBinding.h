/*
 * Declares a node that selects how materials are bound to geometry.
 */
#ifndef QV_MATERIAL_BINDING_H
#define QV_MATERIAL_BINDING_H

#include "QvNodeClass.h"
#include "QvSFEnum.h"

class QvMaterialBinding : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvMaterialBinding)

    enum Binding {
        /* The numbers must agree with those that qvAddBindingEnumValues pairs with the names. */
        DEFAULT = 0,
        OVERALL = 1,
        PER_PART = 2,
        PER_PART_INDEXED = 3,
        PER_FACE = 4,
        PER_FACE_INDEXED = 5,
        PER_VERTEX = 6,
        PER_VERTEX_INDEXED = 7
    };

    QvSFEnum value;
};

#endif
