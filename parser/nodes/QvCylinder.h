/*
 * Declares a cylinder node with three separately selectable parts.
 */
#ifndef QV_CYLINDER_H
#define QV_CYLINDER_H

#include "QvNodeClass.h"
#include "QvSFBitMask.h"
#include "QvSFFloat.h"

class QvCylinder : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvCylinder)

    enum Part { SIDES = 1, TOP = 2, BOTTOM = 4, ALL = SIDES | TOP | BOTTOM };

    /* Holds Part bits; sides and bottom without the top give 1 | 4 = 5. */
    QvSFBitMask parts;
    QvSFFloat radius;
    QvSFFloat height;
};

#endif
