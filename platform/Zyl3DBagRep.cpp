/*
 * Builds the tree of reps and keeps it free of cycles. The checked ways of adding ask Contains
 * whether the new child already holds this bag, and Contains descends through children and, by way
 * of ContainsPending, through those still waiting in a ZylLumRep. PrepareForWalk later passes the
 * waiting ones through AddChild.
 */
#include "Zyl3DBagRep.h"

ZYL_IMPLEMENT_CLASS(Zyl3DBagRep, ZylRep)
ZYL_IMPLEMENT_CLASS(ZylLumRep, Zyl3DBagRep)
ZYL_IMPLEMENT_CLASS(Zyl3DLodRep, Zyl3DBagRep)

namespace {

// The cast relies on the meta object check, which also accepts the classes derived from the bag.
const Zyl3DBagRep *AsBag(const ZylRep *rep) {
    if (rep && rep->GetMetaObject()->IsAKindOf(Zyl3DBagRep::MetaObject()))
        return static_cast<const Zyl3DBagRep *>(rep);
    return nullptr;
}

}  // namespace

void Zyl3DBagRep::SetMatrix(const Zyl4x4Matrix &matrix) {
    if (_matrix)
        *_matrix = matrix;
    else
        _matrix.reset(new Zyl4x4Matrix(matrix));
}

int Zyl3DBagRep::Contains(const ZylRep *rep) const {
    if (!rep) return 0;
    if (rep == this) return 1;
    for (int i = 0; i < GetChildCount(); ++i) {
        const ZylRep *child = GetChild(i);
        if (child == rep) return 1;
        const Zyl3DBagRep *bag = AsBag(child);
        if (bag && bag->Contains(rep)) return 1;
    }
    return ContainsPending(rep);
}

int Zyl3DBagRep::ContainsPending(const ZylRep *) const { return 0; }

int Zyl3DBagRep::AddChild(ZylRep *child) {
    const Zyl3DBagRep *bag = AsBag(child);
    // Contains also answers 1 for the bag itself, so adding a bag to itself is refused here. Null
    // and non-bag children skip the test.
    if (bag && bag->Contains(this)) {
        child->Release();  // the reference was handed over; a cycle would never be freed
        return 0;
    }
    _children.Add(child);
    return 1;
}

ZylLumRep::~ZylLumRep() {
    std::vector<ZylRep *> pending;
    pending.swap(_pending);
    for (ZylRep *rep : pending)
        if (rep) rep->Release();
}

int ZylLumRep::ContainsPending(const ZylRep *rep) const {
    for (const ZylRep *child : _pending) {
        if (child == rep) return 1;
        const Zyl3DBagRep *bag = AsBag(child);
        if (bag && bag->Contains(rep)) return 1;
    }
    return 0;
}

int ZylLumRep::AddPendingChild(ZylRep *child) {
    const Zyl3DBagRep *bag = AsBag(child);
    if (bag && bag->Contains(this)) {
        child->Release();
        return 0;
    }
    _pending.push_back(child);
    return 1;
}

int ZylLumRep::PrepareForWalk() {
    std::vector<ZylRep *> pending;
    // Emptying the member first means a second call finds nothing left to move.
    pending.swap(_pending);
    for (ZylRep *rep : pending) AddChild(rep);
    return static_cast<int>(pending.size());
}

int Zyl3DLodRep::AddLevel(ZylRep *level, float sag) {
    if (!AddChild(level)) return 0;
    // Children added without a sag get 0 here, which keeps sags and children at the same index:
    // after one AddChild, a level with sag 0.5 gives {0, 0.5}.
    _sags.resize(static_cast<std::size_t>(GetChildCount()), 0.0f);
    _sags.back() = sag;
    return 1;
}

void Zyl3DLodRep::AddLevelUnchecked(ZylRep *level, float sag) {
    AddChildUnchecked(level);
    _sags.resize(static_cast<std::size_t>(GetChildCount()), 0.0f);
    _sags.back() = sag;
}

float Zyl3DLodRep::GetLevelSag(int index) const {
    if (index < 0 || index >= static_cast<int>(_sags.size())) return 0.0f;
    return _sags[static_cast<std::size_t>(index)];
}
