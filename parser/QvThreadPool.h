// A small pool of threads for one read or import: the work that splits into
// independent tasks (the scans of a long number list, the smoothing of a
// large face set) runs on every core,
// and jobs posted by the owning thread (the ends of small face sets) run
// beside it while it goes on. The threads start at the first work that has
// more than one task or at the first job, so that small imports start none;
// the calling thread takes tasks too.
#ifndef QV_THREAD_POOL_H
#define QV_THREAD_POOL_H

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QvThreadPool {
public:
    // `threads` in all, the caller's included; 0: one per hardware thread.
    explicit QvThreadPool(unsigned threads);
    ~QvThreadPool();
    QvThreadPool(const QvThreadPool &) = delete;
    QvThreadPool &operator=(const QvThreadPool &) = delete;

    unsigned Threads() const { return _threads; }
    // Calls task(0) .. task(count - 1) on the pool's threads and returns when
    // all have returned; the first exception a task threw is thrown here
    // (the other tasks still run or are skipped). Not reentrant: one Run at
    // a time, from the thread that owns the pool.
    void Run(std::size_t count, const std::function<void(std::size_t)> &task);

    // Queues a job for the pool's threads, or runs it at once with one
    // thread (or when no thread could be started). The job must not throw;
    // it may not call Run. Jobs start in the order they were posted; the
    // owner waits for a job's end by its own means, and must do so before
    // the pool goes.
    void Post(std::function<void()> job);
    // Runs the oldest queued job on the calling thread; false when none is
    // queued (the queued ones may all be running).
    bool RunQueuedJob();

private:
    void Work();
    // Takes tasks of the current run until none is left.
    void TakeTasks();
    // Starts the workers when none are running; false when none could start.
    bool StartWorkers();

    unsigned _threads;
    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    const std::function<void(std::size_t)> *_task = nullptr;
    std::size_t _count = 0, _next = 0;
    // Tasks of the current run that have returned: the run ends when all
    // have, whether or not every worker woke for it (on a loaded machine a
    // worker may be scheduled only after the others took every task).
    std::size_t _finished = 0;
    unsigned _idle = 0;  // workers waiting for work
    unsigned long _generation = 0;
    bool _stopping = false;
    std::exception_ptr _failure;
    std::deque<std::function<void()>> _jobs;
};

#endif
