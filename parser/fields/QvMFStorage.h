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
// int, or an array of floats), kept in one malloc block. New slots are
// zeroed, so that a value whose reading fails halfway holds no stale bytes.
// Returns 0 and leaves the field unchanged when memory cannot be obtained.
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
        std::memset(static_cast<void *>(values + capacity), 0,
                    static_cast<size_t>(grown - capacity) * sizeof(Element));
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

// The common case, a count within the storage, stays inline in the list
// reader; allocation, growth and release take the call above.
template <class Element>
inline int qvResizePlainValues(Element *&values, int &capacity, int &num, int n, int floor) {
    if (values && n > 0 && n < capacity) {
        num = n;
        return 1;
    }
    return qvReallocPlainValues(values, capacity, num, n, floor);
}

#endif
