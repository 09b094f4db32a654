// Primitive shapes: each will add a rep to the current bag.
// The conversion is not written yet: for now they convert nothing.

#include "QvCone.h"
#include "QvCube.h"
#include "QvCylinder.h"
#include "QvSphere.h"

void QvCone::traverse(QvTraversalState *) {}
void QvCube::traverse(QvTraversalState *) {}
void QvCylinder::traverse(QvTraversalState *) {}
void QvSphere::traverse(QvTraversalState *) {}
