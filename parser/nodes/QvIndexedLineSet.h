/*
 * Declares a line node with the same four index lists as QvIndexedFaceSet.
 */
#ifndef QV_INDEXED_LINE_SET_H
#define QV_INDEXED_LINE_SET_H

#include "QvMFLong.h"
#include "QvNodeClass.h"

class QvIndexedLineSet : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvIndexedLineSet)

    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;
};

#endif
