// Transformations: each will change the current matrix of the mapping service.
// The conversion is not written yet: for now they convert nothing.

#include "QvMatrixTransform.h"
#include "QvRotation.h"
#include "QvScale.h"
#include "QvTransform.h"
#include "QvTranslation.h"

void QvMatrixTransform::traverse(QvTraversalState *) {}
void QvRotation::traverse(QvTraversalState *) {}
void QvScale::traverse(QvTraversalState *) {}
void QvTransform::traverse(QvTraversalState *) {}
void QvTranslation::traverse(QvTraversalState *) {}
