#include "ZylVrmlSharedBags.h"

#include <vector>

#include "Zyl3DBagRep.h"
#include "ZylVrmlRepSteps.h"

void ZylVrmlSharedBags::Find(ZylRep *const *reps, int count) {
    if (reps == nullptr) return;
    for (int i = 0; i < count; ++i)
        if (reps[i] != nullptr) Reach(reps[i]);
}

void ZylVrmlSharedBags::Reach(const ZylRep *first) {
    // An explicit stack: the graph may be deeper than the call stack allows.
    std::vector<const ZylRep *> pending{first};
    while (!pending.empty()) {
        const ZylRep *rep = pending.back();
        pending.pop_back();
        if (!rep->IsAKindOf(Zyl3DBagRep::MetaObject())) continue;
        const auto *bag = static_cast<const Zyl3DBagRep *>(rep);
        // A level-of-detail rep has no name of its own: each sighting writes
        // its first level, which is thereby met once more.
        if (rep->IsAKindOf(Zyl3DLodRep::MetaObject())) {
            if (bag->GetChildCount() > 0 && bag->GetChild(0)) pending.push_back(bag->GetChild(0));
            continue;
        }
        if (!reached_.insert(rep).second) {
            shared_.insert(rep);
            continue;
        }
        if (ZylVrmlRepIsHidden(*bag)) continue;
        std::vector<const ZylRep *> children;
        for (int i = 0; i < bag->GetChildCount() && bag->GetChild(i); ++i)
            children.push_back(bag->GetChild(i));
        // Visited in the order the makers write them.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

bool ZylVrmlSharedBags::Define(const ZylRep *bag, bool mirrored, bool inherited) {
    return defined_[(mirrored ? 1 : 0) + (inherited ? 2 : 0)].insert(bag).second;
}
