#include "QvRepBudget.h"

#include "Zyl3DBagRep.h"
#include "ZylVisMapping.h"

Zyl3DBagRep *QvRepBudget::Counted(Zyl3DBagRep *bag) {
    if (bag) ++_count;
    Name(bag);
    return bag;
}

void QvRepBudget::Name(const ZylRep *rep) {
    if (!rep || !names) return;
    // A rep made where no name is pending may stand where a freed named one
    // stood: it must not inherit that name.
    if (!_pendingName.empty())
        (*names)[rep] = _pendingName;
    else if (!names->empty())
        names->erase(rep);
}

Zyl3DBagRep *QvRepBudget::PushBag(ZylVisMapping &mapping) { return Counted(mapping.PushBag()); }

Zyl3DBagRep *QvRepBudget::PushLoDBag(ZylVisMapping &mapping) {
    return Counted(mapping.PushLoDBag());
}

void QvRepBudget::AddChild(ZylVisMapping &mapping, ZylRep *rep) {
    if (!rep) return;
    if (rep->GetRefCount() == 1 && mapping.GetCurrentBag()) ++_count;
    Name(rep);
    mapping.AddChildToCurrentBag(rep);
}
