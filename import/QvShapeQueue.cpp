/*
 * Turns each face set into a job for the pool and brings the results back on the thread that owns
 * the queue. Take and Post both go through Queue, which keeps a place in the bag, reserves in the
 * budget and posts End; SettleOldest later takes the finished shapes from the front, so results
 * land in arrival order. The deque, the corner count and the dropped places belong to the owner's
 * thread and need no lock. The mutex guards just what End hands over: the rep, the failure and the
 * done flag.
 */
#include "QvShapeQueue.h"

#include "QvRepBudget.h"
#include "QvThreadPool.h"
#include "ZylFacetList.h"
#include "ZylSurfacicRep.h"

QvShapeQueue::QvShapeQueue(QvThreadPool &pool, QvRepBudget &budget) : _pool(pool), _budget(budget) {
    // The budget holds a callback to this object, so the destructor has to clear it before
    // anything else goes.
    _budget.settlePending = [this] { SettleAll(); };
}

QvShapeQueue::~QvShapeQueue() {
    _budget.settlePending = nullptr;
    std::unique_lock<std::mutex> lock(_mutex);
    for (const std::unique_ptr<Shape> &shape : _shapes) {
        _ended.wait(lock, [&] { return shape->done; });
        if (shape->rep) shape->rep->Release();
    }
}

bool QvShapeQueue::Take(ZylVisMapping &mapping, int objectType) {
    // Measured before TakeFacetList, which hands the list over. With at least one triangle the
    // shape stays `certain`, so the budget counts its rep at once.
    const ZylVisMapping::FacetListSize size = mapping.GetFacetListSize();
    if (_pool.Threads() <= 1 || !mapping.GetCurrentBag() || size.triangles <= 0 ||
        size.corners > kLargeListCorners)
        return false;
    auto shape = std::make_unique<Shape>();
    shape->objectType = objectType;
    shape->corners = size.corners;
    shape->bytesBound = QvRepBudget::FacetRepBytesBound(size.polygons, size.triangles);
    shape->list = mapping.TakeFacetList();
    Queue(mapping, std::move(shape));
    return true;
}

bool QvShapeQueue::Accepts(const ZylVisMapping &mapping, long long corners) const {
    // LoD bags are refused here though Take has no such test: a posted shape may make no rep and
    // give its place up.
    return _pool.Threads() > 1 && mapping.GetCurrentBag() && !mapping.CurrentBagIsLoD() &&
           corners <= kLargeListCorners;
}

void QvShapeQueue::Post(ZylVisMapping &mapping, std::unique_ptr<QvRecordedFacets> facets,
                        int vertexOrder, int objectType) {
    auto shape = std::make_unique<Shape>();
    shape->objectType = objectType;
    shape->certain = false;
    shape->corners = facets->Corners();
    shape->bytesBound =
        QvRepBudget::FacetRepBytesBound(facets->Polygons(), facets->MostTriangles());
    shape->list = mapping.NewFacetList(vertexOrder);
    shape->facets = std::move(facets);
    Queue(mapping, std::move(shape));
}

void QvShapeQueue::Queue(ZylVisMapping &mapping, std::unique_ptr<Shape> shape) {
    // Settling comes before ReserveChild because it can drop places. With 200000 corners in
    // flight, a new list of 100000 passes 262144, so the oldest is settled first.
    SettleDone();
    while (!_shapes.empty() && _cornersInFlight + shape->corners > kCornersInFlight) SettleOldest();
    // The list ends on one thread: the pool's threads are not to be shared
    // by a job.
    shape->list->SetParallelism(nullptr);
    shape->slot = mapping.ReserveChild();
    const auto dropped = _dropped.find(shape->slot.bag);
    if (dropped != _dropped.end()) shape->droppedBefore = dropped->second;
    shape->name = _budget.Reserve(shape->bytesBound, shape->certain);
    Shape &posted = *shape;
    _shapes.push_back(std::move(shape));
    _cornersInFlight += posted.corners;
    // The reference stays good while the deque changes, since each Shape has its own heap block
    // and is freed after its job is done.
    _pool.Post([this, &posted] { End(posted); });
}

void QvShapeQueue::End(Shape &shape) {
    ZylSurfacicRep *rep = nullptr;
    std::exception_ptr failure;
    try {
        if (shape.facets) {
            shape.facets->FeedTo(*shape.list);
            shape.facets.reset();  // before the list's end needs its memory
        }
        rep = shape.list->End(shape.objectType);
        if (rep) rep->SetEditMode(0);
    } catch (...) {
        // Carried to the owner's thread, where SettleOldest throws it again.
        failure = std::current_exception();
    }
    shape.list.reset();
    shape.facets.reset();
    // Notified under the lock: once the owner sees the shape done it may
    // destroy the queue.
    std::lock_guard<std::mutex> lock(_mutex);
    shape.rep = rep;
    shape.failure = failure;
    shape.done = true;
    _ended.notify_all();
}

void QvShapeQueue::SettleOldest() {
    Shape &shape = *_shapes.front();
    for (;;) {
        {
            // The lock ends with this block: RunQueuedJob may run End on this same thread, and End
            // locks the mutex itself.
            std::unique_lock<std::mutex> lock(_mutex);
            if (shape.done) break;
        }
        // Help with the queued jobs (this one's among them) rather than idle.
        if (_pool.RunQueuedJob()) continue;
        std::unique_lock<std::mutex> lock(_mutex);
        _ended.wait(lock, [&] { return shape.done; });
        break;
    }
    // Removed before the rethrow, so a failed shape is not met again and the others stay queued
    // for the destructor.
    std::unique_ptr<Shape> settled = std::move(_shapes.front());
    _shapes.pop_front();
    _cornersInFlight -= settled->corners;
    if (settled->failure) std::rethrow_exception(settled->failure);
    ZylSurfacicRep *rep = settled->rep;
    settled->rep = nullptr;
    _budget.Settle(rep, settled->bytesBound, settled->certain, settled->name);
    ZylVisMapping::ChildSlot slot = settled->slot;
    const auto dropped = _dropped.find(slot.bag);
    // A shape kept at index 5 with none dropped before it, settled after two places of its bag
    // were given up, now sits at 5 - (2 - 0) = 3.
    if (dropped != _dropped.end()) slot.index -= dropped->second - settled->droppedBefore;
    if (rep) {
        ZylVisMapping::FillChild(slot, rep);
    } else if (slot.bag) {
        ZylVisMapping::DropChild(slot);
        ++_dropped[slot.bag];
    }
}

// Stops at the first unfinished shape even if later ones are done, which keeps the order. The
// check's lock is released before SettleOldest takes it again.
void QvShapeQueue::SettleDone() {
    while (!_shapes.empty()) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (!_shapes.front()->done) return;
        }
        SettleOldest();
    }
}

void QvShapeQueue::SettleAll() {
    while (!_shapes.empty()) SettleOldest();
}
