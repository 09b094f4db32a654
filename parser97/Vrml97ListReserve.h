#ifndef VRML97_LIST_RESERVE_H
#define VRML97_LIST_RESERVE_H

// The storage of a long number list reserved once, from the stream: growing
// a vector by doubling copies its values and touches twice their memory,
// which costs a fifth of the reading time of a large mesh. Once a list has
// many values, the bytes it took so far and the bytes left in the stream
// give an estimate of its whole length; the rest is reserved then. What is
// reserved but never written costs address space only, and a list that came
// out much shorter than reserved gives the room back.

#include <cstdio>
#include <vector>

class Vrml97ListReserve {
public:
    // The list starts at the stream's position; streamBytes is the stream's
    // whole length, negative when unknown (then nothing is reserved).
    Vrml97ListReserve(FILE *stream, long long streamBytes);

    // Called as values grow: reserves once, when they are many.
    template <class T>
    void Grow(std::vector<T> &values) {
        if (done || values.size() < estimateAfter) return;
        done = true;
        const std::size_t estimate = Estimate(values.size());
        if (estimate > values.capacity()) values.reserve(estimate);
    }

    // Called at the end of the list.
    template <class T>
    static void Finish(std::vector<T> &values) {
        if (values.capacity() > 4 * values.size() + 1024) values.shrink_to_fit();
    }

private:
    // Values are counted past this many before the estimate: their text
    // then spans several of the input's blocks, which is the granularity of
    // the stream's position.
    static constexpr std::size_t estimateAfter = 1 << 17;

    std::size_t Estimate(std::size_t count) const;

    FILE *stream;
    long long streamBytes;
    long long start = -1;
    bool done = false;
};

#endif
