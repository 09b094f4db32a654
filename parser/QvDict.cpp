#include "QvDict.h"

#include <climits>

QvDict::QvDict(int size)
    : tableSize(size > 0 ? size : 1), numEntries(0), buckets(new QvDictEntry *[tableSize]()) {}

QvDict::~QvDict() {
    clear();
    delete[] buckets;
}

int QvDict::bucketOf(QvDictKey key) const {
    // The high half of a 64-bit multiplicative mix: every bit of the key
    // reaches the bits that the modulo keeps.
    std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    mixed ^= mixed >> 32;
    return static_cast<int>(mixed % static_cast<std::uint64_t>(tableSize));
}

QvDictEntry **QvDict::findEntry(QvDictKey key) const {
    QvDictEntry **link = &buckets[bucketOf(key)];
    while (*link && (*link)->key != key) link = &(*link)->next;
    return link;
}

void QvDict::grow() {
    if (tableSize > (INT_MAX - 1) / 2) return;  // chains lengthen instead
    const int oldSize = tableSize;
    QvDictEntry **oldBuckets = buckets;
    tableSize = 2 * oldSize + 1;
    buckets = new QvDictEntry *[tableSize]();
    for (int i = 0; i < oldSize; i++) {
        QvDictEntry *entry = oldBuckets[i];
        while (entry) {
            QvDictEntry *next = entry->next;
            QvDictEntry *&head = buckets[bucketOf(entry->key)];
            entry->next = head;
            head = entry;
            entry = next;
        }
    }
    delete[] oldBuckets;
}

int QvDict::enter(QvDictKey key, void *value) {
    QvDictEntry **link = findEntry(key);
    if (*link) {
        (*link)->value = value;
        return 0;
    }
    *link = new QvDictEntry{key, value, nullptr};
    if (++numEntries > tableSize) grow();
    return 1;
}

int QvDict::find(QvDictKey key, void *&value) const {
    const QvDictEntry *entry = *findEntry(key);
    value = entry ? entry->value : nullptr;
    return entry != nullptr;
}

void QvDict::clear() {
    for (int i = 0; i < tableSize; i++) {
        QvDictEntry *entry = buckets[i];
        while (entry) {
            QvDictEntry *next = entry->next;
            delete entry;
            entry = next;
        }
        buckets[i] = nullptr;
    }
    numEntries = 0;
}
