// The face sets of an import ended on the pool's threads while the traversal
// goes on. The traversal adds a face set's polygons as before, then hands
// its facet list here: the list's place in the current bag is kept at once
// (a null child), the rep counts in the budget at once with a bound on its
// bytes, and a job ends the list. The reps are put in their places, their
// bytes counted and their names given on the traversal's thread, in the
// order the face sets came, so that the scene, the budget's decisions and
// the names are those of an import that ends every list where it is made.
//
// Work in flight is bounded by the corners of the lists held: past the
// bound the traversal waits for the oldest. A large list is not taken: it
// is ended where it is made, on all the pool's threads.
#ifndef QV_SHAPE_QUEUE_H
#define QV_SHAPE_QUEUE_H

#include "ZylVisMapping.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

class QvRepBudget;
class QvThreadPool;
class ZylFacetList;
class ZylSurfacicRep;

class QvShapeQueue {
public:
    // The lists of more corners than this are ended where they are made.
    static const long long kLargeListCorners = 1 << 17;
    // The most corners held by the lists in flight (besides the newest).
    static const long long kCornersInFlight = 1 << 21;

    // Keeps `budget`'s pending reps settled through SettleAll.
    QvShapeQueue(QvThreadPool &pool, QvRepBudget &budget);
    // Waits for the jobs still running; the reps not yet placed are released.
    ~QvShapeQueue();
    QvShapeQueue(const QvShapeQueue &) = delete;
    QvShapeQueue &operator=(const QvShapeQueue &) = delete;

    // Takes the mapping's started facet list to be ended as a rep of
    // `objectType` (its edit mode 0) under the current bag; false when the
    // caller ends it itself: with one thread, without a current bag, for a
    // list that makes no triangle or a large one.
    bool Take(ZylVisMapping &mapping, int objectType);
    // Puts every rep in its place, in order; rethrows what ending a list
    // threw (std::bad_alloc).
    void SettleAll();

private:
    struct Shape {
        std::unique_ptr<ZylFacetList> list;
        int objectType = 0;
        ZylVisMapping::ChildSlot slot;
        std::string name;
        long long bytesBound = 0;
        long long corners = 0;
        ZylSurfacicRep *rep = nullptr;  // the job's, until placed
        std::exception_ptr failure;
        bool done = false;  // under _mutex
    };

    // Ends the shape's list (on a pool thread).
    void End(Shape &shape);
    // Waits for the oldest shape and puts its rep in place.
    void SettleOldest();
    // Settles the oldest shapes whose jobs are done.
    void SettleDone();

    QvThreadPool &_pool;
    QvRepBudget &_budget;
    std::deque<std::unique_ptr<Shape>> _shapes;
    long long _cornersInFlight = 0;
    std::mutex _mutex;
    std::condition_variable _ended;
};

#endif
