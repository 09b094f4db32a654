/*
 * Declares a node that carries a single string.
 */
#ifndef QV_INFO_H
#define QV_INFO_H

#include "QvNodeClass.h"
#include "QvSFString.h"

class QvInfo : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvInfo)

    QvSFString string;
};

#endif
