// A walk of a rep tree as it is drawn: every appearance of a rep is visited
// with the matrix that places it in the world (the matrices of every bag on
// the way down, the root's included, composed with the platform's row-vector
// convention). A rep under several bags is visited once per appearance. A
// level-of-detail bag shows its first level only; a bag's children end at
// its first missing child; on-demand children not yet loaded are not seen.
//
// Shared by the command-line tool's scene summary and by anything else that
// draws or converts a rep tree.
#ifndef ZYL_REP_WALK_H
#define ZYL_REP_WALK_H

#include "Zyl4x4Matrix.h"

class ZylRep;

class ZylRepVisitor {
public:
    virtual ~ZylRepVisitor() = default;
    // `world` places the rep's own geometry; for a bag it includes the bag's
    // own matrix, so it is what the bag's children are placed by. `depth` is
    // 0 for the root. Return false to end the whole walk.
    virtual bool Visit(const ZylRep &rep, const Zyl4x4Matrix &world, int depth) = 0;
    // After a bag's children (not called when the walk was ended).
    virtual void Leave(const ZylRep &, int) {}
};

// Walks from `root` (placed by `placement`). Returns false when the visitor ended the walk.
bool ZylWalkRepTree(const ZylRep *root, ZylRepVisitor &visitor,
                    const Zyl4x4Matrix &placement = Zyl4x4Matrix());

#endif
