/*
 * Goes through a rep tree depth first in three ways: preparing its Lums, measuring its size, and
 * calling a visitor with each rep's matrix, depth and imposed colour. All three enter at most one
 * level of a level-of-detail rep and stop at a bag's first null child. The walk and the measure
 * leave out hidden reps other than level-of-detail ones; the preparation does not look at that
 * mark. A shared rep is measured once but visited at each place it appears. The walk does not
 * prepare Lums itself.
 */
#include "ZylRepWalk.h"

#include <climits>
#include <unordered_map>
#include <unordered_set>

#include "Zyl3DBagRep.h"
#include "Zyl3DFaceGP.h"
#include "Zyl3DLineGP.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DMarkerGP.h"
#include "ZylDrawnColor.h"
#include "ZylSurfacicRep.h"

namespace {

const Zyl3DBagRep *AsBag(const ZylRep &rep) {
    return rep.GetMetaObject()->IsAKindOf(Zyl3DBagRep::MetaObject())
               ? static_cast<const Zyl3DBagRep *>(&rep)
               : nullptr;
}

bool IsLevelOfDetail(const ZylRep &rep) {
    return rep.GetMetaObject()->IsAKindOf(Zyl3DLodRep::MetaObject());
}

class Walker {
public:
    explicit Walker(ZylRepVisitor &visitor) : visitor_(visitor) {}

    // False from VisitPlaced goes up through every level of the recursion, so nothing more is
    // visited and the bags still open get no Leave. A hidden rep returns true instead: it is left
    // out with its subtree and its siblings go on. Leave is called for bags and level-of-detail
    // reps, not for leaves.
    bool Walk(const ZylRep &rep, const Zyl4x4Matrix &parent, int depth,
              const ZylGraphicAttributeSet *imposed) {
        // Comes before the no-show and colour tests, so neither this rep's own no-show mark nor
        // its own colour has an effect; the level gets the parent's matrix and imposed colour
        // unchanged.
        if (IsLevelOfDetail(rep)) {
            const auto &lod = static_cast<const Zyl3DLodRep &>(rep);
            if (!visitor_.VisitPlaced(rep, ZylDrawnPlace{parent, depth, imposed})) return false;
            const ZylRep *level = lod.GetLevelCount() > 0 ? lod.GetLevel(0) : nullptr;
            if (level && !Walk(*level, parent, depth + 1, imposed)) return false;
            visitor_.Leave(rep, depth);
            return true;
        }
        if (rep.GetGraphicAttributeSet().IsNoShow()) return true;
        // An outer rep's colour, once set, is kept. The parameter is this call's own copy, so a
        // colour set here reaches the subtree but not the siblings.
        if (!imposed && ZylImposesColor(rep)) imposed = &rep.GetGraphicAttributeSet();
        const Zyl3DBagRep *bag = AsBag(rep);
        if (!bag) return visitor_.VisitPlaced(rep, ZylDrawnPlace{parent, depth, imposed});
        // A point p of a child is drawn at p * bagMatrix * parent.
        const Zyl4x4Matrix *own = bag->GetMatrix();
        const Zyl4x4Matrix world = own ? *own * parent : parent;
        if (!visitor_.VisitPlaced(rep, ZylDrawnPlace{world, depth, imposed})) return false;
        for (int i = 0; i < bag->GetChildCount(); ++i) {
            const ZylRep *child = bag->GetChild(i);
            if (!child) break;
            if (!Walk(*child, world, depth + 1, imposed)) return false;
        }
        visitor_.Leave(rep, depth);
        return true;
    }

private:
    ZylRepVisitor &visitor_;
};

// Each bag is prepared and gone through once, however often it appears.
void PrepareLums(ZylRep &rep, std::unordered_set<const ZylRep *> &done) {
    if (!rep.GetMetaObject()->IsAKindOf(Zyl3DBagRep::MetaObject()) || !done.insert(&rep).second)
        return;
    if (rep.GetMetaObject()->IsAKindOf(ZylLumRep::MetaObject()))
        static_cast<ZylLumRep &>(rep).PrepareForWalk();
    const auto &bag = static_cast<const Zyl3DBagRep &>(rep);
    const int count =
        IsLevelOfDetail(rep) ? (bag.GetChildCount() > 0 ? 1 : 0) : bag.GetChildCount();
    for (int i = 0; i < count; ++i) {
        ZylRep *child = bag.GetChild(i);
        if (!child) break;
        PrepareLums(*child, done);
    }
}

// Compares with the room left below LLONG_MAX before adding, as signed overflow is undefined; b
// must not be negative, or the subtraction itself would overflow.
long long SaturatingAdd(long long a, long long b) { return a > LLONG_MAX - b ? LLONG_MAX : a + b; }

// The test for 0 comes first because the overflow check divides by a. With a factor of 3, any a
// above LLONG_MAX / 3 gives LLONG_MAX.
long long SaturatingTimes(long long a, long long factor) {
    return a != 0 && factor > LLONG_MAX / a ? LLONG_MAX : a * factor;
}

void Add(ZylDrawnSize &total, const ZylDrawnSize &part) {
    total.reps = SaturatingAdd(total.reps, part.reps);
    total.triangles = SaturatingAdd(total.triangles, part.triangles);
    total.points = SaturatingAdd(total.points, part.points);
}

// The figures of one appearance of a rep and its subtree, by the walk's
// rules, each rep's measured once.
class Measurer {
public:
    // Stored figures are added again for each appearance: a bag that holds the same leaf twice
    // counts 3 reps, though the leaf is measured once. A hidden rep is stored with all figures at
    // 0.
    ZylDrawnSize Measure(const ZylRep &rep) {
        const auto known = sizes_.find(&rep);
        if (known != sizes_.end()) return known->second;
        ZylDrawnSize size;
        if (IsLevelOfDetail(rep)) {
            const auto &lod = static_cast<const Zyl3DLodRep &>(rep);
            size.reps = 1;
            if (const ZylRep *level = lod.GetLevelCount() > 0 ? lod.GetLevel(0) : nullptr)
                Add(size, Measure(*level));
        } else if (!rep.GetGraphicAttributeSet().IsNoShow()) {
            size = Own(rep);
            if (const Zyl3DBagRep *bag = AsBag(rep))
                for (int i = 0; i < bag->GetChildCount() && bag->GetChild(i); ++i)
                    Add(size, Measure(*bag->GetChild(i)));
        }
        sizes_.emplace(&rep, size);
        return size;
    }

private:
    static ZylDrawnSize Own(const ZylRep &rep) {
        ZylDrawnSize size;
        size.reps = 1;
        if (rep.IsAKindOf(ZylSurfacicRep::MetaObject())) {
            const auto &surface = static_cast<const ZylSurfacicRep &>(rep);
            for (int i = 0; i < surface.GetFaceCount(); ++i)
                if (const Zyl3DFaceGP *face = surface.GetFace(i))
                    size.triangles = SaturatingAdd(size.triangles, face->CountTriangles());
        } else if (rep.IsAKindOf(Zyl3DLineRep::MetaObject())) {
            const Zyl3DLineGP *gp = static_cast<const Zyl3DLineRep &>(rep).GetGP();
            if (gp && gp->GetPoints()) size.points = gp->GetPointCount();
        } else if (rep.IsAKindOf(Zyl3DPointRep::MetaObject())) {
            const Zyl3DMarkerGP *gp = static_cast<const Zyl3DPointRep &>(rep).GetGP();
            // The marker's mode decides which of the two pointers must be set; when that one is
            // null, no points are counted.
            if (gp && (gp->GetSeveralPoints() ? gp->GetPoints() : gp->GetPoint()))
                size.points = gp->GetPointCount();
        }
        return size;
    }

    std::unordered_map<const ZylRep *, ZylDrawnSize> sizes_;
};

}  // namespace

// One rep with 10 triangles and 4 points gives 1 + 30 + 4 = 35 here, each triangle counting as its
// three corners, and 15 in Drawn.
long long ZylDrawnSize::Visits() const {
    return SaturatingAdd(SaturatingAdd(reps, SaturatingTimes(triangles, 3)), points);
}

long long ZylDrawnSize::Drawn() const {
    return SaturatingAdd(SaturatingAdd(reps, triangles), points);
}

ZylDrawnSize ZylMeasureDrawn(const ZylRep *root) {
    return root ? Measurer().Measure(*root) : ZylDrawnSize();
}

// A null root counts as a completed walk. The placement serves as the parent matrix of the root,
// so it is applied after the matrices of the bags.
bool ZylWalkRepTree(const ZylRep *root, ZylRepVisitor &visitor, const Zyl4x4Matrix &placement) {
    if (!root) return true;
    return Walker(visitor).Walk(*root, placement, 0, nullptr);
}

void ZylPrepareLumReps(ZylRep *root) {
    std::unordered_set<const ZylRep *> done;
    if (root) PrepareLums(*root, done);
}
