#ifndef QV_INDEXED_LINE_SET_H
#define QV_INDEXED_LINE_SET_H

#include "QvNodeClass.h"
#include "QvMFLong.h"

class QvIndexedLineSet : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvIndexedLineSet)

    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;
};

#endif
