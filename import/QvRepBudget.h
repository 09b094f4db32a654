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
#include <functional>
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

    // A rep that comes later (made on another thread) for the current bag,
    // of `bytesBound` bytes at most: it counts now when it is `certain` to
    // come, else it may count one rep; returns the name it takes when it
    // comes (see NameNext). Settle counts it as it came (null: none came) in
    // place of the bounds; reps reserved and not yet settled are pending.
    std::string Reserve(long long bytesBound, bool certain);
    void Settle(const ZylRep *rep, long long bytesBound, bool certain, const std::string &name);
    // Called when a decision needs the pending reps: it settles every one of
    // them. Until then the limits are judged by their bounds, which cannot
    // fall short, so that every decision is the one the reps themselves
    // would give.
    std::function<void()> settlePending;

    long Limit() const { return _limit; }
    long Count() const { return _count; }
    long long ByteLimit() const { return _byteLimit; }
    long long Bytes() const { return _bytes; }
    // Settles the pending reps first when they could change the answer.
    bool Exceeded();
    // Why the scene is too large ("scene too large: more than N reps", or
    // "... N bytes of reps"); empty while within both limits.
    std::string Reason() const;

    // What a rep just made takes in memory, about: its object, and for a
    // surfacic rep its faces with their triangles and its vertex buffer.
    static long long EstimatedBytes(const ZylRep &rep);
    // The most EstimatedBytes gives for the rep of a facet list of that many
    // polygons and triangles: a face per colour, three vertices and normals
    // per triangle, no edges.
    static long long FacetRepBytesBound(long long polygons, long long triangles);

private:
    Zyl3DBagRep *Counted(Zyl3DBagRep *bag);
    void AddBytes(long long bytes);
    void Name(const ZylRep *rep);
    void Name(const ZylRep *rep, const std::string &name);

    long _limit;
    long _count = 0;
    long long _byteLimit;
    long long _bytes = 0;
    long long _pendingBytes = 0;  // the bounds of the reps not yet settled
    long _pendingReps = 0;        // the reps that may or may not come
    std::string _pendingName;
};

#endif
