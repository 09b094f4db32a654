// WWWInline: when the import follows inlines, the file the node names is
// converted in place, as if its top-level nodes stood inside a Separator at
// the node's position: the current matrix and attributes apply to it and
// nothing it sets stays in force after it. Every use of the same file shares
// its conversion where the attributes in force are the same (the rule of
// shared nodes), each placed by its own matrix. The node's own children are
// never visited.

#include "QvGroup.h"
#include "QvGroupConversion.h"
#include "QvInlineResolver.h"
#include "QvTraversalState.h"
#include "QvWWWInline.h"
#include "ZylVisMapping.h"

void QvWWWInline::traverse(QvTraversalState *state) {
    if (!state || !state->inlines || !ZylVisMapping::GetCurrentMapping()) return;
    QvGroup *file = state->inlines->enter(*this);
    if (!file) return;
    QvConvertGroup(*file, state, true, true, false);
    state->inlines->leave();
}
