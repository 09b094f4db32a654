#ifndef ZYL_VRML_SHARED_BAGS_H
#define ZYL_VRML_SHARED_BAGS_H

// The bags that an export meets more than once, and which of them it has
// written already. A bag reached through two parents (or named twice in the
// list of reps) is written once under a DEF name and referred to by USE
// afterwards, so that a scene built of shared parts is written in the size
// of its rep graph, not of the tree it draws.
//
// What a bag's text says depends on two things of the writer besides the
// bag: the orientation (cones, cylinders and the rep names below it differ
// under a mirror) and whether an enclosing rep imposes its colour (then the
// bag writes no material). Each of the four combinations gets a definition
// of its own; within one, every later sighting is a USE.

#include <unordered_set>

class ZylRep;

class ZylVrmlSharedBags {
public:
    // Finds the bags reached more than once from `reps`, walking as the
    // makers write: children up to the first null one, a level-of-detail
    // rep by its first level, hidden bags not entered. Each bag is gone
    // through once, so the cost follows the rep graph, not its appearances.
    void Find(ZylRep *const *reps, int count);

    bool IsShared(const ZylRep *bag) const { return shared_.count(bag) != 0; }

    // Records the sighting; true the first time for this combination.
    bool Define(const ZylRep *bag, bool mirrored, bool inherited);

private:
    void Reach(const ZylRep *rep);

    std::unordered_set<const ZylRep *> reached_, shared_;
    std::unordered_set<const ZylRep *> defined_[4];
};

#endif
