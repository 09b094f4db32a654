/*
 * Keeps a set of pointers in buckets chosen by key modulo bucket count. Insert, Locate and Remove
 * search just one bucket, so elements that compare equal must also have equal keys, and a key must
 * not change while its element is stored. Without a key function everything shares bucket 0;
 * without a comparison, pointer identity decides.
 */
#include "ZylHashTable.h"

#include <cstddef>

ZylHashTable::ZylHashTable(ZylHashKeyFunction key, ZylHashCompareFunction compare, int size)
    : _key(key), _compare(compare),
      _buckets(size > 0 ? static_cast<std::size_t>(size) : std::size_t{1}) {}

ZylHashTable::~ZylHashTable() = default;

std::vector<void *> &ZylHashTable::BucketOf(void *element) {
    const unsigned int key = _key ? _key(element) : 0u;
    return _buckets[key % _buckets.size()];
}

const std::vector<void *> &ZylHashTable::BucketOf(void *element) const {
    const unsigned int key = _key ? _key(element) : 0u;
    return _buckets[key % _buckets.size()];
}

void *ZylHashTable::Locate(void *element) const {
    if (!element) return nullptr;
    for (void *stored : BucketOf(element)) {
        const int different = _compare ? _compare(stored, element) : (stored != element);
        if (!different) return stored;
    }
    return nullptr;
}

int ZylHashTable::Insert(void *element) {
    if (!element || Locate(element)) return 0;
    // Growing comes before BucketOf, since it replaces the buckets. Starting from 1 bucket, the
    // third insertion grows the table to 3.
    if (_count >= 2 * static_cast<int>(_buckets.size())) Grow();
    BucketOf(element).push_back(element);
    ++_count;
    return 1;
}

int ZylHashTable::Remove(void *element) {
    if (!element) return 0;
    std::vector<void *> &bucket = BucketOf(element);
    for (auto it = bucket.begin(); it != bucket.end(); ++it) {
        const int different = _compare ? _compare(*it, element) : (*it != element);
        if (!different) {
            bucket.erase(it);
            --_count;
            return 1;
        }
    }
    return 0;
}

void ZylHashTable::RemoveAll() {
    for (auto &bucket : _buckets) bucket.clear();
    _count = 0;
}

void ZylHashTable::Grow() {
    std::vector<std::vector<void *>> old;
    old.swap(_buckets);
    _buckets.resize(old.size() * 2 + 1);
    // BucketOf already sees the enlarged _buckets here, so each element lands by its new
    // remainder.
    for (auto &bucket : old)
        for (void *element : bucket) BucketOf(element).push_back(element);
}
