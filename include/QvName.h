#ifndef QV_NAME_H
#define QV_NAME_H

#include <atomic>
#include <cstdint>

#include "ZylVrmlExport.h"

class QvNameEntry;
class QvParserCleanup;
class QvString;

// Block of storage for interned texts, packed one after another with their
// NULs.
struct QvNameChunk {
    static constexpr int storageSize = 4000;

    char storage[storageSize];
    char *cursor;
    int remaining;
    QvNameChunk *next;  // the chunk that was current before this one
};

// Growable list of entry pointers (capacity 1, doubling when full): the
// entries that stopped being the head of their bucket, so that every entry
// is reachable at clean-up.
class QvNameEntryList {
public:
    QvNameEntryList() = default;
    ~QvNameEntryList();
    QvNameEntryList(const QvNameEntryList &) = delete;
    QvNameEntryList &operator=(const QvNameEntryList &) = delete;

    void append(QvNameEntry *entry);
    // Forgets every element and releases the storage.
    void clear();
    // Forgets every element, keeping the storage for the next appends.
    void makeEmpty() { count = 0; }
    int getLength() const { return count; }
    QvNameEntry *operator[](int i) const { return (i >= 0 && i < count) ? items[i] : nullptr; }

private:
    QvNameEntry **items = nullptr;
    int count = 0;
    int capacity = 0;
};

// One distinct interned text. Entries live until the library is unloaded.
// The table starts with 1999 buckets and grows whenever the entries fill half
// of them. An entry keeps QvString::hash of its text as its hash code, but is
// placed by a stronger hash: QvString::hash gives one value to whole families
// of texts, and placing by it would put such a family in one chain.
//
// Interning is safe from several threads at once, and a lookup of a text
// already interned takes no lock: bucket heads and chain links are atomic, an
// entry never changes once it is published, and a bucket array that growth
// replaces stays allocated until clean-up. A lookup that races an insertion
// or a growth can only miss; a miss is looked up again under the insertion
// lock, which also guards the chunks, the entry count and displacedEntries.
// The clean-up (QvParserCleanup) must run with no interning in progress.
class ZYL_VRML_API QvNameEntry {
public:
    static constexpr int tableSize = 1999;

    bool isEmpty() const { return text[0] == '\0'; }
    bool isEqual(const char *s) const;
    const char *getText() const { return text; }
    uint32_t getHashCode() const { return hashCode; }

    // The interned entry for s, created if new.
    static const QvNameEntry *insert(const char *s);

    // Allocates the bucket array; called by insert on first use.
    static void initClass();

    // The name table (0 / null until the first interning) and the number of
    // entries in it. The array is published before its size, so a reader
    // that loads the size first never indexes past the array it loads next.
    static std::atomic<int> nameTableSize;
    static std::atomic<std::atomic<QvNameEntry *> *> nameTable;
    static int numEntries;
    static QvNameChunk *chunk;
    static QvNameEntryList displacedEntries;

private:
    friend class QvParserCleanup;

    QvNameEntry(const char *text, uint32_t hash, uint32_t placement, QvNameEntry *next);

    // The entry of s in the table as it stands, or null; takes no lock.
    static const QvNameEntry *find(const char *s, uint32_t hash, uint32_t placement);
    // Makes entry the head of its bucket in the array, recording the head
    // it displaces.
    static void link(QvNameEntry *entry, std::atomic<QvNameEntry *> *buckets, int size);
    // Doubles the bucket array (plus one) and relinks every entry.
    static void grow();
    // Frees the bucket arrays that growth replaced (clean-up only).
    static void releaseRetiredTables();

    const char *text;
    uint32_t hashCode;
    uint32_t placement;  // the stronger hash that chooses the bucket
    std::atomic<QvNameEntry *> next;
};

// An interned name: a single pointer to its entry, so two names are equal
// exactly when they share the entry.
class ZYL_VRML_API QvName {
public:
    QvName();
    QvName(const char *s);
    QvName(const QvString &s);
    QvName(const QvName &other) = default;
    QvName &operator=(const QvName &other) = default;
    ~QvName() = default;

    const char *getString() const { return entry->getText(); }
    int getLength() const;
    bool operator!() const { return entry->isEmpty(); }

    bool operator==(const QvName &other) const { return entry == other.entry; }
    bool operator!=(const QvName &other) const { return entry != other.entry; }
    bool operator==(const char *s) const { return entry->isEqual(s); }
    bool operator!=(const char *s) const { return !entry->isEqual(s); }

    // Character classes of the tokenizer and of node naming, as the "C"
    // locale classifies them (bytes above 0x7F are neither letters, digits
    // nor white space).
    static bool isIdentStartChar(char c);
    static bool isIdentChar(char c);
    static bool isNodeNameStartChar(char c);
    static bool isNodeNameChar(char c);

private:
    const QvNameEntry *entry;
};

#endif
