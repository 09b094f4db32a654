#ifndef QV_DICT_H
#define QV_DICT_H

#include <cstdint>

#include "ZylVrmlExport.h"

// Keys are pointer-sized so that the identity of an interned name (the
// address of its text) is kept whole; a 32-bit key could make two names
// collide.
typedef std::uintptr_t QvDictKey;

// One slot of the dictionary's table; key 0 marks a free slot (an entry
// with key 0 is kept beside the table).
struct QvDictEntry {
    QvDictKey key;
    void *value;  // not owned
};

// Hash dictionary from keys to untyped pointers; holds the values, never
// owns them. The entries sit in the slots of one table (open addressing with
// linear probing), so that a lookup in a table of a million names costs one
// cache miss, not one per link of a chain. The table starts at the size given
// and grows (entries are redistributed) whenever it is half full, so that
// probe runs stay short however many keys a file brings. Entries are never
// removed one by one, only all at once by clear.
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

    // Calls f(key, value) for every entry, in table order.
    template <class F>
    void forEach(F f) const {
        if (hasZeroKey) f(QvDictKey(0), zeroKeyValue);
        for (int i = 0; i < tableSize; i++)
            if (slots[i].key != 0) f(slots[i].key, slots[i].value);
    }

    int getTableSize() const { return tableSize; }
    int getNumEntries() const { return numEntries + (hasZeroKey ? 1 : 0); }

private:
    // The first slot probed for a key. Keys are addresses, whose low bits
    // follow the allocator's alignment, so they are mixed before the modulo.
    int homeOf(QvDictKey key) const;
    // The slot that holds the key's entry, or the free slot where it belongs
    // (key not 0).
    QvDictEntry *findEntry(QvDictKey key) const;
    // Doubles the table (plus one, to stay odd) and re-enters every entry.
    void grow();

    int tableSize;
    int numEntries;  // in the table, not counting the entry of key 0
    QvDictEntry *slots;
    bool hasZeroKey = false;
    void *zeroKeyValue = nullptr;
};

#endif
