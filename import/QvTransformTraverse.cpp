// Transformations: each records itself on the "Transformation" stack and
// changes the current matrix of the facet mapping service in place. With the
// row-vector matrices of the platform, M := X * M puts the node's own
// transformation X in front of everything already in force.

#include "QvMatrixTransform.h"
#include "QvRotation.h"
#include "QvScale.h"
#include "QvTransform.h"
#include "QvTranslation.h"
#include "QvTraversalState.h"
#include "Zyl4x4Matrix.h"
#include "ZylVisMapping.h"

namespace {

// Records the node and returns the matrix to change, or null.
Zyl4x4Matrix *Begin(QvNode *node, QvTraversalState *state, int kind) {
    ZylVisMapping *mapping = state ? state->mapping : nullptr;
    if (!mapping) return nullptr;
    state->addElement(QvStackTransformation, new QvStateElement(node, kind));
    return mapping->GetCurrentMatrix();
}

ZylMathVectorf Vector(const float v[3]) { return ZylMathVectorf(v[0], v[1], v[2]); }

// VRML's counter-clockwise rotation by `angle` about `axis`, as the
// platform's rotation matrix (left-hand sense: the vector is negated). A
// zero axis gives no rotation.
Zyl4x4Matrix RotationMatrix(const float axis[3], float angle) {
    const ZylMathDirectionf direction(Vector(axis));
    return Zyl4x4Matrix((-angle) * direction, ZylMathPointf());
}

// Scales the three axis images of M; the translation stays.
void ScaleAxes(Zyl4x4Matrix &matrix, const float factor[3]) {
    ZylMathVectorf a1, a2, a3;
    ZylMathPointf origin;
    matrix.GetComponents(a1, a2, a3, origin);
    matrix.SetComponents(factor[0] * a1, factor[1] * a2, factor[2] * a3, origin);
}

}  // namespace

void QvTranslation::traverse(QvTraversalState *state) {
    Zyl4x4Matrix *matrix = Begin(this, state, QvKindTranslation);
    if (!matrix) return;
    *matrix = Zyl4x4Matrix(Vector(translation.value)) * *matrix;
}

void QvRotation::traverse(QvTraversalState *state) {
    Zyl4x4Matrix *matrix = Begin(this, state, QvKindRotation);
    if (!matrix) return;
    *matrix = RotationMatrix(rotation.axis, rotation.angle) * *matrix;
}

void QvScale::traverse(QvTraversalState *state) {
    Zyl4x4Matrix *matrix = Begin(this, state, QvKindScale);
    if (!matrix) return;
    ScaleAxes(*matrix, scaleFactor.value);
}

void QvMatrixTransform::traverse(QvTraversalState *state) {
    Zyl4x4Matrix *matrix = Begin(this, state, QvKindMatrixTransform);
    if (!matrix) return;
    // Rows 0 to 2 are the axis images, row 3 the translation, all divided by
    // m[3][3]; column 3 is not used. With m[3][3] = 0 the node is the identity.
    Zyl4x4Matrix own;
    const float(*m)[4] = this->matrix.value;
    const float w = m[3][3];
    if (w != 0.0f) {
        own.SetComponents(ZylMathVectorf(m[0][0] / w, m[0][1] / w, m[0][2] / w),
                          ZylMathVectorf(m[1][0] / w, m[1][1] / w, m[1][2] / w),
                          ZylMathVectorf(m[2][0] / w, m[2][1] / w, m[2][2] / w),
                          ZylMathPointf(m[3][0] / w, m[3][1] / w, m[3][2] / w));
    }
    *matrix = own * *matrix;
}

void QvTransform::traverse(QvTraversalState *state) {
    Zyl4x4Matrix *matrix = Begin(this, state, QvKindTransform);
    if (!matrix) return;
    // T(t) T(c) R(r) R(so) S(s) R(-so) T(-c), the first applied last to a point.
    const ZylMathVectorf c = Vector(center.value);
    *matrix = Zyl4x4Matrix(Vector(translation.value)) * *matrix;
    *matrix = Zyl4x4Matrix(c) * *matrix;
    *matrix = RotationMatrix(rotation.axis, rotation.angle) * *matrix;
    *matrix = RotationMatrix(scaleOrientation.axis, scaleOrientation.angle) * *matrix;
    ScaleAxes(*matrix, scaleFactor.value);
    *matrix = RotationMatrix(scaleOrientation.axis, -scaleOrientation.angle) * *matrix;
    *matrix = Zyl4x4Matrix(-c) * *matrix;
}
