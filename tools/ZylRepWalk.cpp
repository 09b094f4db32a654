/*
 * Walks a rep tree depth first, handing the visitor a bag before its children, each with its
 * composed matrix. Walk calls itself for each child, and a false from Visit unwinds the whole
 * recursion without a Leave. No visited reps are remembered, which is why a shared rep comes up
 * again under each parent.
 */
#include "ZylRepWalk.h"

#include "Zyl3DBagRep.h"

namespace {

const Zyl3DBagRep *AsBag(const ZylRep &rep) {
    return rep.GetMetaObject()->IsAKindOf(Zyl3DBagRep::MetaObject())
               ? static_cast<const Zyl3DBagRep *>(&rep)
               : nullptr;
}

bool IsLevelOfDetail(const ZylRep &rep) {
    return rep.GetMetaObject()->IsAKindOf(Zyl3DLodRep::MetaObject());
}

bool Walk(const ZylRep &rep, const Zyl4x4Matrix &parent, int depth, ZylRepVisitor &visitor) {
    const Zyl3DBagRep *bag = AsBag(rep);
    if (!bag) return visitor.Visit(rep, parent, depth);
    // A point p of a child is drawn at p * bagMatrix * parent.
    const Zyl4x4Matrix *own = bag->GetMatrix();
    const Zyl4x4Matrix world = own ? *own * parent : parent;
    if (!visitor.Visit(rep, world, depth)) return false;
    // An empty level-of-detail bag gives 0, so child 0 is not asked of it.
    const int count =
        IsLevelOfDetail(rep) ? (bag->GetChildCount() > 0 ? 1 : 0) : bag->GetChildCount();
    for (int i = 0; i < count; ++i) {
        const ZylRep *child = bag->GetChild(i);
        if (!child) break;
        if (!Walk(*child, world, depth + 1, visitor)) return false;
    }
    visitor.Leave(rep, depth);
    return true;
}

}  // namespace

bool ZylWalkRepTree(const ZylRep *root, ZylRepVisitor &visitor, const Zyl4x4Matrix &placement) {
    if (!root) return true;
    return Walk(*root, placement, 0, visitor);
}
