// Stand-in for the host platform's hash table: a set of untyped pointers
// hashed by a caller-given key function and compared by a caller-given
// comparison (0 means equal). The table does not own the elements.
#ifndef ZYL_HASH_TABLE_H
#define ZYL_HASH_TABLE_H

#include <vector>

typedef unsigned int (*ZylHashKeyFunction)(void *element);
typedef int (*ZylHashCompareFunction)(void *element1, void *element2);

class ZylHashTable {
public:
    // `size` is the initial number of buckets (at least 1 is used); the table
    // grows when it holds more than twice as many elements as buckets.
    ZylHashTable(ZylHashKeyFunction key, ZylHashCompareFunction compare, int size);
    virtual ~ZylHashTable();
    ZylHashTable(const ZylHashTable &) = delete;
    ZylHashTable &operator=(const ZylHashTable &) = delete;

    // Adds the element unless an equal one is present. Non-zero when added,
    // 0 when an equal element was already there (or the element is null).
    int Insert(void *element);
    // The stored element equal to the given one, or null.
    void *Locate(void *element) const;
    // Removes the element equal to the given one; non-zero when one was removed.
    int Remove(void *element);
    void RemoveAll();
    int Size() const { return _count; }

private:
    std::vector<void *> &BucketOf(void *element);
    const std::vector<void *> &BucketOf(void *element) const;
    void Grow();

    ZylHashKeyFunction _key;
    ZylHashCompareFunction _compare;
    std::vector<std::vector<void *>> _buckets;
    int _count = 0;
};

#endif
