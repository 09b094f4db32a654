// A walk of a rep tree as it is drawn, the one walk that `zylvrml info`, the
// glTF writer and the renderer share, by the rules the VRML export writes a
// tree by:
// - every appearance of a rep is visited with the matrix that places it in
//   the world (the matrices of every bag on the way down, the root's
//   included, composed with the platform's row-vector convention); a rep
//   under several bags is visited once per appearance;
// - a rep whose no-show bit is set is left out with its whole subtree;
// - a level-of-detail bag is visited, then its first level only, placed,
//   shown and coloured as the level-of-detail bag's parent places, shows
//   and colours it (its own matrix, no-show bit and flags are not used);
// - a bag's children end at its first missing child; on-demand children of
//   a Lum rep not yet loaded are not seen (ZylPrepareLumReps loads them);
// - the colour a bag or rep imposes on its subtree (ZylImposesColor) is
//   handed to every visit below it; the outermost one holds.
#ifndef ZYL_REP_WALK_H
#define ZYL_REP_WALK_H

#include "Zyl4x4Matrix.h"
#include "ZylVrmlExport.h"

class ZylGraphicAttributeSet;
class ZylRep;

// Where and how one appearance of a rep is drawn.
struct ZylDrawnPlace {
    // Places the rep's own geometry; for a bag it includes the bag's own
    // matrix, so it is what the bag's children are placed by.
    const Zyl4x4Matrix &world;
    int depth;  // 0 for the root
    // The attribute set whose colour the rep draws in instead of its own:
    // imposed by an enclosing bag, or by the rep itself; null when none is.
    const ZylGraphicAttributeSet *imposed;
};

class ZYL_VRML_API ZylRepVisitor {
public:
    virtual ~ZylRepVisitor() = default;
    // Return false to end the whole walk. A visitor overrides one of the two
    // forms; the full one hands the place to the short one by default.
    virtual bool Visit(const ZylRep &, const Zyl4x4Matrix &, int) { return true; }
    virtual bool VisitPlaced(const ZylRep &rep, const ZylDrawnPlace &place) {
        return Visit(rep, place.world, place.depth);
    }
    // After a bag's children (not called when the walk was ended).
    virtual void Leave(const ZylRep &, int) {}
};

// Walks from `root` (placed by `placement`). Returns false when the visitor ended the walk.
ZYL_VRML_API bool ZylWalkRepTree(const ZylRep *root, ZylRepVisitor &visitor,
                                 const Zyl4x4Matrix &placement = Zyl4x4Matrix());

// What a walk from a root visits, counted without walking every appearance:
// each rep's subtree is measured once and its figures multiplied by the
// appearances, so that a scene of shared parts that draws billions of
// triangles is measured in the time of its rep graph. Figures saturate at
// the largest long long.
struct ZYL_VRML_API ZylDrawnSize {
    long long reps = 0;       // appearances visited, bags and level-of-detail bags included
    long long triangles = 0;  // triangles of the surfacic reps' faces (strips and fans included)
    long long points = 0;     // points of the line and point reps' primitives
    // The items of the walk budget of `zylvrml info`: each rep appearance,
    // each triangle corner and each point.
    long long Visits() const;
    // The items a picture draws: each triangle, point and line end, and each
    // rep appearance.
    long long Drawn() const;
};

ZYL_VRML_API ZylDrawnSize ZylMeasureDrawn(const ZylRep *root);

// Moves the pending children of every Lum rep that a walk from `root` meets
// into their child lists, as the exports do before they write a tree.
ZYL_VRML_API void ZylPrepareLumReps(ZylRep *root);

#endif
