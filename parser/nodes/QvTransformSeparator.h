/*
 * A group node that declares no fields beyond those of QvGroup.
 */
#ifndef QV_TRANSFORM_SEPARATOR_H
#define QV_TRANSFORM_SEPARATOR_H

#include "QvGroup.h"

class QvTransformSeparator : public QvGroup {
    QV_NODE_CLASS_MEMBERS(QvTransformSeparator)
};

#endif
