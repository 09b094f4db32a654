/*
 * Registers the matrix field and defaults it to the identity, which transforms nothing.
 */
#include "QvMatrixTransform.h"

#include "QvFieldRegistration.h"

QV_NODE_CLASS_DATA(QvMatrixTransform)

QvMatrixTransform::QvMatrixTransform() {
    QvFieldRegistration fields(*this, classFieldTable, firstInstance);
    fields.add("matrix", matrix);

    // Cells on the diagonal, such as [2][2], get 1 and the others 0.
    for (int row = 0; row < 4; row++)
        for (int column = 0; column < 4; column++)
            matrix.value[row][column] = row == column ? 1.0f : 0.0f;
}

QvMatrixTransform::~QvMatrixTransform() {}
