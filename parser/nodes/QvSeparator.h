/*
 * Declares a group that adds a three-way culling setting.
 */
#ifndef QV_SEPARATOR_H
#define QV_SEPARATOR_H

#include "QvGroup.h"
#include "QvSFEnum.h"

class QvSeparator : public QvGroup {
    QV_NODE_CLASS_MEMBERS(QvSeparator)

    enum CullEnabled { OFF = 0, ON = 1, AUTO = 2 };

    QvSFEnum renderCulling;
};

#endif
