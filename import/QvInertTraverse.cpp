// Nodes that convert to nothing: text and information, counted as left out,
// and the module's own assembly marks, which carry nothing to draw.

#include "QvAsciiText.h"
#include "QvInfo.h"
#include "QvTraversalState.h"
#include "QvZylAssembly.h"

void QvAsciiText::traverse(QvTraversalState *state) {
    if (state) state->leaveOut("AsciiText");
}
void QvZylAssembly::traverse(QvTraversalState *) {}
void QvInfo::traverse(QvTraversalState *state) {
    if (state) state->leaveOut("Info");
}
