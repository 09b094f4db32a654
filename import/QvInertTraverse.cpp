// Nodes that convert to nothing: text, cameras, information.

#include "QvAsciiText.h"
#include "QvCameras.h"
#include "QvInfo.h"
#include "QvZylAssembly.h"

void QvAsciiText::traverse(QvTraversalState *) {}
void QvZylAssembly::traverse(QvTraversalState *) {}
void QvInfo::traverse(QvTraversalState *) {}
void QvOrthographicCamera::traverse(QvTraversalState *) {}
void QvPerspectiveCamera::traverse(QvTraversalState *) {}
