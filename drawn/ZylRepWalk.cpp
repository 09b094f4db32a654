#include "ZylRepWalk.h"

#include <unordered_set>

#include "Zyl3DBagRep.h"
#include "ZylDrawnColor.h"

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

    bool Walk(const ZylRep &rep, const Zyl4x4Matrix &parent, int depth,
              const ZylGraphicAttributeSet *imposed) {
        if (IsLevelOfDetail(rep)) {
            const auto &lod = static_cast<const Zyl3DLodRep &>(rep);
            if (!visitor_.VisitPlaced(rep, ZylDrawnPlace{parent, depth, imposed})) return false;
            const ZylRep *level = lod.GetLevelCount() > 0 ? lod.GetLevel(0) : nullptr;
            if (level && !Walk(*level, parent, depth + 1, imposed)) return false;
            visitor_.Leave(rep, depth);
            return true;
        }
        if (rep.GetGraphicAttributeSet().IsNoShow()) return true;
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

}  // namespace

bool ZylWalkRepTree(const ZylRep *root, ZylRepVisitor &visitor, const Zyl4x4Matrix &placement) {
    if (!root) return true;
    return Walker(visitor).Walk(*root, placement, 0, nullptr);
}

void ZylPrepareLumReps(ZylRep *root) {
    std::unordered_set<const ZylRep *> done;
    if (root) PrepareLums(*root, done);
}
