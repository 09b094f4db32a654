#include "QvRepBudget.h"

#include "Zyl3DBagRep.h"
#include "ZylVisMapping.h"

Zyl3DBagRep *QvRepBudget::Counted(Zyl3DBagRep *bag) {
    if (bag) ++_count;
    return bag;
}

Zyl3DBagRep *QvRepBudget::PushBag(ZylVisMapping &mapping) { return Counted(mapping.PushBag()); }

Zyl3DBagRep *QvRepBudget::PushLoDBag(ZylVisMapping &mapping) {
    return Counted(mapping.PushLoDBag());
}

void QvRepBudget::AddChild(ZylVisMapping &mapping, ZylRep *rep) {
    if (!rep) return;
    if (rep->GetRefCount() == 1 && mapping.GetCurrentBag()) ++_count;
    mapping.AddChildToCurrentBag(rep);
}
