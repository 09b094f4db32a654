/*
 * Declares a cone node with two separately selectable parts.
 */
#ifndef QV_CONE_H
#define QV_CONE_H

#include "QvNodeClass.h"
#include "QvSFBitMask.h"
#include "QvSFFloat.h"

class QvCone : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvCone)

    enum Part { SIDES = 1, BOTTOM = 2, ALL = SIDES | BOTTOM };

    /* Holds Part bits; 1 | 2 gives 3, which is ALL. */
    QvSFBitMask parts;
    QvSFFloat bottomRadius;
    QvSFFloat height;
};

#endif
