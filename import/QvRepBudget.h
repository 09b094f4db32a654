// The import's count of the reps it makes, against the rep limit of the
// call. Every bag the conversion opens and every rep it hands to the facet
// mapping service goes through here, so that the count covers the whole
// scene (inlined files included) and the conversion can stop as soon as the
// scene is too large.
#ifndef QV_REP_BUDGET_H
#define QV_REP_BUDGET_H

#include <climits>
#include <string>
#include <unordered_map>

class Zyl3DBagRep;
class ZylRep;
class ZylVisMapping;

class QvRepBudget {
public:
    // A limit below 1 counts as 1.
    explicit QvRepBudget(long limit = LONG_MAX) : _limit(limit < 1 ? 1 : limit) {}

    // The service's PushBag / PushLoDBag, each new bag counted.
    Zyl3DBagRep *PushBag(ZylVisMapping &mapping);
    Zyl3DBagRep *PushLoDBag(ZylVisMapping &mapping);
    // The service's AddChildToCurrentBag; a rep that arrives holding a single
    // reference is new and counts (a kept bag used again does not).
    void AddChild(ZylVisMapping &mapping, ZylRep *rep);

    // The DEF name of the node whose conversion comes next (empty: none):
    // every bag and rep that conversion makes before its children's own
    // conversions begin is named after it in `names` (a rep keeps the
    // first name it gets). Null `names`: nothing is named.
    void NameNext(const std::string &name) { _pendingName = name; }
    std::unordered_map<const ZylRep *, std::string> *names = nullptr;

    long Limit() const { return _limit; }
    long Count() const { return _count; }
    bool Exceeded() const { return _count > _limit; }

private:
    Zyl3DBagRep *Counted(Zyl3DBagRep *bag);
    void Name(const ZylRep *rep);

    long _limit;
    long _count = 0;
    std::string _pendingName;
};

#endif
