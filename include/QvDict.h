#ifndef QV_DICT_H
#define QV_DICT_H

#include <cstdint>

#include "ZylVrmlExport.h"

// Keys are pointer-sized so that the identity of an interned name (the
// address of its text) is kept whole; a 32-bit key could make two names
// collide.
typedef std::uintptr_t QvDictKey;

struct QvDictEntry {
    QvDictKey key;
    void *value;  // not owned
    QvDictEntry *next;
};

// Chained hash dictionary from keys to untyped pointers. Owns its entries,
// never the values. The bucket array starts at the size given and grows
// (entries are redistributed) whenever the entries outnumber the buckets, so
// that chains stay short however many keys a file brings.
class ZYL_VRML_API QvDict {
public:
    static constexpr int defaultSize = 251;

    explicit QvDict(int size = defaultSize);
    ~QvDict();
    QvDict(const QvDict &) = delete;
    QvDict &operator=(const QvDict &) = delete;

    // The key of an interned text: its address.
    static QvDictKey keyOf(const void *p) { return reinterpret_cast<QvDictKey>(p); }

    // 1 when a new entry was made, 0 when the key existed and only its value
    // was replaced.
    int enter(QvDictKey key, void *value);
    // 1 and the value when the key is present, else 0 and null.
    int find(QvDictKey key, void *&value) const;
    // Releases every entry; the buckets keep their number.
    void clear();

    // Calls f(key, value) for every entry, bucket by bucket.
    template <class F>
    void forEach(F f) const {
        for (int i = 0; i < tableSize; i++)
            for (const QvDictEntry *e = buckets[i]; e; e = e->next) f(e->key, e->value);
    }

    int getTableSize() const { return tableSize; }
    int getNumEntries() const { return numEntries; }

private:
    // The bucket of a key. Keys are addresses, whose low bits follow the
    // allocator's alignment, so they are mixed before the modulo.
    int bucketOf(QvDictKey key) const;
    // The link that holds the key's entry, or the null link ending its chain.
    QvDictEntry **findEntry(QvDictKey key) const;
    // Doubles the bucket array (plus one, to stay odd) and relinks every entry.
    void grow();

    int tableSize;
    int numEntries;
    QvDictEntry **buckets;
};

#endif
