// Grouping nodes: each will open a bag for its children and convert them.
// The conversion is not written yet: for now they convert nothing. The
// children of a WWWInline or of an unknown node are never visited.

#include "QvGroup.h"
#include "QvLOD.h"
#include "QvSeparator.h"
#include "QvSwitch.h"
#include "QvTransformSeparator.h"
#include "QvUnknownNode.h"
#include "QvWWWAnchor.h"
#include "QvWWWInline.h"

void QvGroup::traverse(QvTraversalState *) {}
void QvSeparator::traverse(QvTraversalState *) {}
void QvSwitch::traverse(QvTraversalState *) {}
void QvLOD::traverse(QvTraversalState *) {}
void QvTransformSeparator::traverse(QvTraversalState *) {}
void QvWWWAnchor::traverse(QvTraversalState *) {}
void QvWWWInline::traverse(QvTraversalState *) {}
void QvUnknownNode::traverse(QvTraversalState *) {}
