/*
 * Declares a face node whose four lists index coordinates, materials, normals and texture
 * coordinates.
 */
#ifndef QV_INDEXED_FACE_SET_H
#define QV_INDEXED_FACE_SET_H

#include "QvMFLong.h"
#include "QvNodeClass.h"

class QvIndexedFaceSet : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvIndexedFaceSet)

    QvMFLong coordIndex;
    QvMFLong materialIndex;
    QvMFLong normalIndex;
    QvMFLong textureCoordIndex;
};

#endif
