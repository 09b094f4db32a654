/*
 * Shares numbered tasks and queued jobs between the owner's thread and workers that start on first
 * need. Run publishes a task set under a new generation number, wakes the workers, takes tasks
 * itself and waits until each has been counted as finished. Post queues single jobs, which workers
 * take only when no new run is waiting. The mutex guards the run state and the queue, and is
 * released while tasks and jobs execute.
 */
#include "QvThreadPool.h"

#include <system_error>

QvThreadPool::QvThreadPool(unsigned threads) : _threads(threads) {
    if (_threads == 0) _threads = std::thread::hardware_concurrency();
    if (_threads == 0) _threads = 1;
}

QvThreadPool::~QvThreadPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex, so a worker cannot miss it between testing its wait condition and
        // going to sleep. Workers then leave without taking jobs still queued.
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread &worker : _workers) worker.join();
}

void QvThreadPool::TakeTasks() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (_next < _count) {
        // Claiming the index under the lock gives each task to one thread.
        const std::size_t index = _next++;
        const std::function<void(std::size_t)> *task = _task;
        // After a failure the run's outcome is known: the rest is skipped.
        const bool skip = _failure != nullptr;
        lock.unlock();
        try {
            if (!skip) (*task)(index);
        } catch (...) {
            std::lock_guard<std::mutex> failed(_mutex);
            if (!_failure) _failure = std::current_exception();
        }
        lock.lock();
        // Skipped and failed tasks count as well; otherwise Run would wait forever.
        if (++_finished == _count) _done.notify_all();
    }
}

void QvThreadPool::Work() {
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        ++_idle;
        // A worker that wakes late for a finished run still sees a new generation, but TakeTasks
        // then finds no index left and returns at once.
        _wake.wait(lock, [&] { return _stopping || _generation != seen || !_jobs.empty(); });
        --_idle;
        if (_stopping) return;
        // The tasks of a run first: the owner waits for them.
        if (_generation != seen) {
            seen = _generation;
            lock.unlock();
            TakeTasks();
            lock.lock();
            continue;
        }
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        job();
        // Destroys what the job captured while the mutex is free.
        job = nullptr;
        lock.lock();
    }
}

bool QvThreadPool::StartWorkers() {
    if (_workers.empty()) {
        // Thread creation can fail (a process at its thread limit): the
        // threads started so far do the work.
        try {
            // Counts from 1 because the caller is one of the threads: 4 threads mean 3 workers.
            for (unsigned i = 1; i < _threads; ++i) _workers.emplace_back([this] { Work(); });
        } catch (const std::system_error &) {}
    }
    return !_workers.empty();
}

void QvThreadPool::Post(std::function<void()> job) {
    if (_threads <= 1 || !StartWorkers()) {
        job();
        return;
    }
    bool idle;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
        idle = _idle > 0;
    }
    // Busy workers take the job when they are done: no wake-up needed.
    if (idle) _wake.notify_one();
}

bool QvThreadPool::RunQueuedJob() {
    std::function<void()> job;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_jobs.empty()) return false;
        job = std::move(_jobs.front());
        _jobs.pop_front();
    }
    job();
    return true;
}

void QvThreadPool::Run(std::size_t count, const std::function<void(std::size_t)> &task) {
    if (_threads <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    // The result can be ignored: without workers, TakeTasks below runs the whole set on this
    // thread.
    StartWorkers();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _task = &task;
        _count = count;
        _next = 0;
        _failure = nullptr;
        _finished = 0;
        ++_generation;
    }
    _wake.notify_all();
    TakeTasks();
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // Other threads may still be inside their last tasks, and they use the caller's task
        // object through _task's pointer, so Run must not return before they finish.
        _done.wait(lock, [&] { return _finished == _count; });
        _task = nullptr;
        _count = 0;
        failure = _failure;
        _failure = nullptr;
    }
    if (failure) std::rethrow_exception(failure);
}
