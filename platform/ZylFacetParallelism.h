// How the facet list may spread the work of ending a large list over
// several threads: `run(count, task)` calls task(0) .. task(count - 1), in
// any order and on any threads, and returns when every call has returned
// (rethrowing on the caller's thread what a call threw). The facet list
// splits the work so that the rep it builds is the same, byte for byte, for
// every number of workers.
#ifndef ZYL_FACET_PARALLELISM_H
#define ZYL_FACET_PARALLELISM_H

#include <cstddef>
#include <functional>

struct ZylFacetParallelism {
    // The threads that run the tasks (1: no gain in splitting).
    unsigned workers = 1;
    std::function<void(std::size_t count, const std::function<void(std::size_t)> &task)> run;
    // May be null. `post(job)` starts a job (that does not throw) on one of
    // the threads, or runs it at once, and returns; `helpQueued()` runs a
    // job posted and not started yet on the caller's thread, false when
    // there is none. The facet list waits for its own jobs by its own
    // means, helping meanwhile.
    std::function<void(std::function<void()> job)> post;
    std::function<bool()> helpQueued;
};

#endif
