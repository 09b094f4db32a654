/*
 * Declares a point node described by a start index and count.
 */
#ifndef QV_POINT_SET_H
#define QV_POINT_SET_H

#include "QvNodeClass.h"
#include "QvSFLong.h"

class QvPointSet : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvPointSet)

    QvSFLong startIndex;
    QvSFLong numPoints;
};

#endif
