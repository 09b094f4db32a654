// Nodes that convert to nothing: text, information.

#include "QvAsciiText.h"
#include "QvInfo.h"
#include "QvZylAssembly.h"

void QvAsciiText::traverse(QvTraversalState *) {}
void QvZylAssembly::traverse(QvTraversalState *) {}
void QvInfo::traverse(QvTraversalState *) {}
