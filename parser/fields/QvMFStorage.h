#ifndef QV_MF_STORAGE_H
#define QV_MF_STORAGE_H

// Storage growth of the multiple-value fields; included by their
// implementations only.

#include <climits>
#include <cstdlib>
#include <cstring>

// The capacity that storage of the given capacity grows to for n values:
// the capacity raised to the floor, then doubled, or n when that is larger.
inline long long qvGrownCapacity(int capacity, int n, int floor) {
    long long raised = capacity < floor ? floor : capacity;
    long long grown = 2 * raised;
    if (grown < n) grown = n;
    if (grown > INT_MAX) grown = INT_MAX;
    return grown;
}

// resizeValues of a field whose values are plain numbers (Element is float,
// int, or an array of floats), kept in one malloc block. The slots that the
// count takes in are zeroed, so that a value whose reading fails halfway
// holds no stale bytes; the room beyond the count is left untouched (the
// bulk list reading fills it, and what a list never fills then costs
// address space only). Returns 0 and leaves the field unchanged when memory
// cannot be obtained.
template <class Element>
__attribute__((noinline)) int qvReallocPlainValues(Element *&values, int &capacity, int &num, int n,
                                                   int floor) {
    if (!values) {
        if (n > 0) {
            void *block = std::calloc(static_cast<size_t>(n), sizeof(Element));
            if (!block) return 0;
            values = static_cast<Element *>(block);
            capacity = n;
        }
        num = n;
        return 1;
    }
    if (n >= capacity) {
        long long grown = qvGrownCapacity(capacity, n, floor);
        void *block = std::realloc(values, static_cast<size_t>(grown) * sizeof(Element));
        if (!block) return 0;
        values = static_cast<Element *>(block);
        if (n > num)
            std::memset(static_cast<void *>(values + num), 0,
                        static_cast<size_t>(n - num) * sizeof(Element));
        capacity = static_cast<int>(grown);
        num = n;
        return 1;
    }
    // n <= 0: the storage is released.
    std::free(values);
    values = nullptr;
    capacity = 0;
    num = n;
    return 1;
}

// After a whole list has been read: gives back the room that doubling left
// beyond the values when it is a large part of the block (a list of
// millions of values would otherwise keep up to as much again unused for
// the life of the tree). Failing to shrink keeps the block as it is.
template <class Element>
void qvShrinkPlainValues(Element *&values, int &capacity, int num) {
    if (!values || num <= 0 || capacity - num < 4096 || capacity - num < num / 8) return;
    void *block = std::realloc(values, static_cast<size_t>(num) * sizeof(Element));
    if (!block) return;
    values = static_cast<Element *>(block);
    capacity = num;
}

// The common case, a count within the storage, stays inline in the list
// reader; allocation, growth and release take the call above.
template <class Element>
inline int qvResizePlainValues(Element *&values, int &capacity, int &num, int n, int floor) {
    if (values && n > 0 && n < capacity) {
        if (n > num)
            std::memset(static_cast<void *>(values + num), 0,
                        static_cast<size_t>(n - num) * sizeof(Element));
        num = n;
        return 1;
    }
    return qvReallocPlainValues(values, capacity, num, n, floor);
}

#endif
