/*
 * Declares a node holding one 4 by 4 transformation matrix.
 */
#ifndef QV_MATRIX_TRANSFORM_H
#define QV_MATRIX_TRANSFORM_H

#include "QvNodeClass.h"
#include "QvSFMatrix.h"

class QvMatrixTransform : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvMatrixTransform)

    QvSFMatrix matrix;
};

#endif
