// The conversion of a grouping node's children into a bag, shared by the
// grouping nodes and the files that WWWInline nodes bring in.
#ifndef QV_GROUP_CONVERSION_H
#define QV_GROUP_CONVERSION_H

class QvGroup;
class QvTraversalState;

// Converts the group's children under a bag of their own, or reuses the bag
// an earlier conversion of the group kept when it draws the same here.
// `isolating`: the state's push/pop around the children (a Separator), so
// that no attribute or transformation made inside stays in force after it.
// `alwaysOuter`: an outer bag around the kept one even for a group that is
// not shared. The kept bag serves every later use that finds the same
// attributes in force, however deep the uses nest, so that a scene built of
// shared parts costs reps in proportion to its file, not to its uses.
void QvConvertGroup(QvGroup &group, QvTraversalState *state, bool isolating, bool alwaysOuter);

#endif
