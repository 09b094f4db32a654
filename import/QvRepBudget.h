// The import's count of the reps it makes, against the rep limit of the
// call, and its estimate of the bytes those reps take, against the byte
// limit. Every bag the conversion opens and every rep it hands to the facet
// mapping service goes through here, so that the count covers the whole
// scene (inlined files included) and the conversion can stop as soon as the
// scene is too large. The rep count alone does not bound memory: a small
// file can make millions of reps that each carry their own faces.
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
    explicit QvRepBudget(long limit = LONG_MAX, long long byteLimit = LLONG_MAX)
        : _limit(limit < 1 ? 1 : limit), _byteLimit(byteLimit < 1 ? 1 : byteLimit) {}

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
    long long ByteLimit() const { return _byteLimit; }
    long long Bytes() const { return _bytes; }
    bool Exceeded() const { return _count > _limit || _bytes > _byteLimit; }
    // Why the scene is too large ("scene too large: more than N reps", or
    // "... N bytes of reps"); empty while within both limits.
    std::string Reason() const;

    // What a rep just made takes in memory, about: its object, and for a
    // surfacic rep its faces with their triangles and its vertex buffer.
    static long long EstimatedBytes(const ZylRep &rep);

private:
    Zyl3DBagRep *Counted(Zyl3DBagRep *bag);
    void AddBytes(long long bytes);
    void Name(const ZylRep *rep);

    long _limit;
    long _count = 0;
    long long _byteLimit;
    long long _bytes = 0;
    std::string _pendingName;
};

#endif
