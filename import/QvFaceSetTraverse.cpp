// Face, line and point sets: each will add a rep to the current bag.
// The conversion is not written yet: for now they convert nothing.

#include "QvIndexedFaceSet.h"
#include "QvIndexedLineSet.h"
#include "QvPointSet.h"

void QvIndexedFaceSet::traverse(QvTraversalState *) {}
void QvIndexedLineSet::traverse(QvTraversalState *) {}
void QvPointSet::traverse(QvTraversalState *) {}
