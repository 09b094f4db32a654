// The face sets of an import made and ended on the pool's threads while the
// traversal goes on. A face set comes here either as its started facet list
// (its polygons added, triangulated, on the traversal's thread: Take) or as
// a recording of what it would feed the list (Post: the whole list is made
// on a pool thread). Its place in the current bag is kept at once (a null
// child), it counts in the budget at once within bounds, and a job ends the
// list. The reps are put in their places (or the places given up for a list
// that made none), their bytes counted, their names given and the warnings
// of their polygons posted on the traversal's thread, in the order the face
// sets came, so that the scene, the budget's decisions, the names and the
// messages are those of an import that ends every list where it is made.
//
// Work in flight is bounded by the corners of the lists held: past the
// bound the traversal waits for the oldest. A large list is not taken: it
// is ended where it is made, on all the pool's threads.
#ifndef QV_SHAPE_QUEUE_H
#define QV_SHAPE_QUEUE_H

#include "QvRecordedFacets.h"
#include "ZylVisMapping.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QvRepBudget;
class QvThreadPool;
class ZylFacetList;
class ZylSurfacicRep;

class QvShapeQueue {
public:
    // The lists of more corners than this are ended where they are made.
    static const long long kLargeListCorners = 1 << 17;
    // The most corners held by the lists in flight (besides the newest).
    static const long long kCornersInFlight = 1 << 18;

    // Keeps `budget`'s pending reps settled through SettleAll.
    QvShapeQueue(QvThreadPool &pool, QvRepBudget &budget);
    // Waits for the jobs still running; the reps not yet placed are released.
    ~QvShapeQueue();
    QvShapeQueue(const QvShapeQueue &) = delete;
    QvShapeQueue &operator=(const QvShapeQueue &) = delete;

    // The import's threads, for work the traversal itself splits.
    QvThreadPool &Pool() const { return _pool; }

    // Takes the mapping's started facet list to be ended as a rep of
    // `objectType` (its edit mode 0) under the current bag; false when the
    // caller ends it itself: with one thread, without a current bag, for a
    // list that makes no triangle or a large one.
    bool Take(ZylVisMapping &mapping, int objectType);

    // Whether Post takes a face set of that many corners under the
    // mapping's current bag (an ordinary bag), each polygon of at most
    // QvRecordedFacets::kMostCorners corners.
    bool Accepts(const ZylVisMapping &mapping, long long corners) const;
    // Makes the recorded list (started by the mapping now, with the vertex
    // order) and ends it as Take does.
    void Post(ZylVisMapping &mapping, std::unique_ptr<QvRecordedFacets> facets, int vertexOrder,
              int objectType);

    // Puts every rep in its place, in order; rethrows what ending a list
    // threw (std::bad_alloc).
    void SettleAll();

private:
    struct Shape {
        std::unique_ptr<ZylFacetList> list;
        std::unique_ptr<QvRecordedFacets> facets;  // to feed the list first
        int objectType = 0;
        bool certain = true;  // the list makes a rep
        ZylVisMapping::ChildSlot slot;
        int droppedBefore = 0;  // the places of its bag given up when it was kept
        std::string name;
        long long bytesBound = 0;
        long long corners = 0;
        ZylSurfacicRep *rep = nullptr;  // the job's, until placed
        std::exception_ptr failure;
        bool done = false;  // under _mutex
    };

    // Waits for room, keeps the shape's place and counts it, posts its job.
    void Queue(ZylVisMapping &mapping, std::unique_ptr<Shape> shape);
    // Makes and ends the shape's list (on a pool thread).
    void End(Shape &shape);
    // Waits for the oldest shape and puts its rep in place.
    void SettleOldest();
    // Settles the oldest shapes whose jobs are done.
    void SettleDone();

    QvThreadPool &_pool;
    QvRepBudget &_budget;
    std::deque<std::unique_ptr<Shape>> _shapes;
    long long _cornersInFlight = 0;
    // The places given up in each bag so far: a place kept before some of
    // them is that many lower now.
    std::unordered_map<const Zyl3DBagRep *, int> _dropped;
    std::mutex _mutex;
    std::condition_variable _ended;
};

#endif
