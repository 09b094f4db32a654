#include "QvName.h"

#include <climits>
#include <cstring>
#include <mutex>

#include "QvString.h"

std::atomic<int> QvNameEntry::nameTableSize{0};
std::atomic<std::atomic<QvNameEntry *> *> QvNameEntry::nameTable{nullptr};
int QvNameEntry::numEntries = 0;
QvNameChunk *QvNameEntry::chunk = nullptr;

namespace {

// Guards every change of the table. Constant-initialised, so interning
// during another file's static initialisation finds it ready.
std::mutex insertionLock;

// A bucket array that growth replaced: a lookup that loaded it before the
// growth may still be walking it.
struct RetiredTable {
    std::atomic<QvNameEntry *> *buckets;
    RetiredTable *next;
};
RetiredTable *retiredTables = nullptr;

}  // namespace

QvNameEntryList::~QvNameEntryList() { clear(); }

void QvNameEntryList::clear() {
    delete[] items;
    items = nullptr;
    count = capacity = 0;
}

void QvNameEntryList::append(QvNameEntry *entry) {
    if (count == capacity) {
        const int newCapacity = capacity == 0 ? 1 : capacity * 2;
        QvNameEntry **grown = new QvNameEntry *[newCapacity];
        for (int i = 0; i < count; i++) grown[i] = items[i];
        delete[] items;
        items = grown;
        capacity = newCapacity;
    }
    items[count++] = entry;
}

QvNameEntry::QvNameEntry(const char *t, uint32_t h, uint32_t p, QvNameEntry *n)
    : text(t), hashCode(h), placement(p), next(n) {}

bool QvNameEntry::isEqual(const char *s) const { return std::strcmp(text, s ? s : "") == 0; }

namespace {

// FNV-1a over the bytes, then a 64-bit finaliser so that every byte reaches
// the low bits that the bucket modulo keeps. Unlike QvString::hash, texts
// that differ anywhere differ in about half the bits.
uint32_t placementHash(const char *s) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(s); *p; ++p) {
        h ^= *p;
        h *= 0x100000001B3ull;
    }
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<uint32_t>(h);
}

}  // namespace

void QvNameEntry::initClass() {
    std::atomic<QvNameEntry *> *buckets = new std::atomic<QvNameEntry *>[tableSize];
    for (int i = 0; i < tableSize; i++) buckets[i].store(nullptr, std::memory_order_relaxed);
    numEntries = 0;
    chunk = nullptr;
    nameTable.store(buckets, std::memory_order_release);
    nameTableSize.store(tableSize, std::memory_order_release);
}

// Inlined: on the reader's hot path, where a call costs as much as the walk.
__attribute__((always_inline)) inline const QvNameEntry *QvNameEntry::find(const char *s,
                                                                           uint32_t h, uint32_t p) {
    // The size first: the array loaded after it is at least that large.
    const int size = nameTableSize.load(std::memory_order_acquire);
    if (size == 0) return nullptr;
    const std::atomic<QvNameEntry *> *buckets = nameTable.load(std::memory_order_acquire);
    // A growth relinking this chain meanwhile may send the walk into the new
    // array's chains, which hold only entries already moved: the walk ends,
    // at worst without the entry sought.
    for (const QvNameEntry *e =
             buckets[p % static_cast<uint32_t>(size)].load(std::memory_order_acquire);
         e; e = e->next.load(std::memory_order_acquire))
        if (e->placement == p && e->hashCode == h && std::strcmp(e->text, s) == 0) return e;
    return nullptr;
}

void QvNameEntry::link(QvNameEntry *entry, std::atomic<QvNameEntry *> *buckets, int size) {
    std::atomic<QvNameEntry *> &head = buckets[entry->placement % static_cast<uint32_t>(size)];
    QvNameEntry *displaced = head.load(std::memory_order_relaxed);
    entry->next.store(displaced, std::memory_order_release);
    if (displaced) displacedEntries.append(displaced);
    head.store(entry, std::memory_order_release);
}

void QvNameEntry::grow() {
    const int oldSize = nameTableSize.load(std::memory_order_relaxed);
    if (oldSize > (INT_MAX - 1) / 2) return;  // chains lengthen instead
    std::atomic<QvNameEntry *> *oldTable = nameTable.load(std::memory_order_relaxed);
    const int newSize = 2 * oldSize + 1;
    std::atomic<QvNameEntry *> *newTable = new std::atomic<QvNameEntry *>[newSize];
    for (int i = 0; i < newSize; i++) newTable[i].store(nullptr, std::memory_order_relaxed);
    // Every entry is relinked, so the record of displaced heads is rebuilt:
    // at any time it holds exactly the entries that are not a bucket head.
    displacedEntries.makeEmpty();
    for (int i = 0; i < oldSize; i++) {
        QvNameEntry *entry = oldTable[i].load(std::memory_order_relaxed);
        while (entry) {
            QvNameEntry *next = entry->next.load(std::memory_order_relaxed);
            link(entry, newTable, newSize);
            entry = next;
        }
    }
    // Published filled, the array before its size; lookups that loaded the
    // old array may still walk it, so it is kept until clean-up.
    nameTable.store(newTable, std::memory_order_release);
    nameTableSize.store(newSize, std::memory_order_release);
    retiredTables = new RetiredTable{oldTable, retiredTables};
}

void QvNameEntry::releaseRetiredTables() {
    while (retiredTables) {
        RetiredTable *next = retiredTables->next;
        delete[] retiredTables->buckets;
        delete retiredTables;
        retiredTables = next;
    }
}

const QvNameEntry *QvNameEntry::insert(const char *s) {
    if (s == nullptr) s = "";
    const uint32_t h = QvString::hash(s);
    const uint32_t p = placementHash(s);
    if (const QvNameEntry *known = find(s, h, p)) return known;

    const std::lock_guard<std::mutex> lock(insertionLock);
    if (nameTableSize.load(std::memory_order_relaxed) == 0) initClass();
    // Another thread may have interned s since the lookup above.
    if (const QvNameEntry *known = find(s, h, p)) return known;

    const size_t size = std::strlen(s) + 1;
    char *stored;
    if (size >= static_cast<size_t>(QvNameChunk::storageSize)) {
        stored = new char[size];
    } else {
        if (chunk == nullptr || static_cast<size_t>(chunk->remaining) < size) {
            QvNameChunk *fresh = new QvNameChunk;
            fresh->cursor = fresh->storage;
            fresh->remaining = QvNameChunk::storageSize;
            fresh->next = chunk;
            chunk = fresh;
        }
        stored = chunk->cursor;
        chunk->cursor += size;
        chunk->remaining -= static_cast<int>(size);
    }
    std::memcpy(stored, s, size);

    QvNameEntry *entry = new QvNameEntry(stored, h, p, nullptr);
    link(entry, nameTable.load(std::memory_order_relaxed),
         nameTableSize.load(std::memory_order_relaxed));
    // Half as many entries as buckets at most: a lookup walks less than one
    // entry on average, and every entry walked is a cache miss in a large table.
    if (++numEntries > nameTableSize.load(std::memory_order_relaxed) / 2) grow();
    return entry;
}

QvName::QvName() : entry(QvNameEntry::insert("")) {}
QvName::QvName(const char *s) : entry(QvNameEntry::insert(s)) {}
QvName::QvName(const QvString &s) : entry(QvNameEntry::insert(s.getString())) {}

int QvName::getLength() const { return static_cast<int>(std::strlen(entry->getText())); }

// Classified by hand as the "C" locale does, so that neither the current
// locale nor the signedness of char changes the result.
static inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool QvName::isIdentStartChar(char c) { return isLetter(c) || c == '_'; }

bool QvName::isIdentChar(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

bool QvName::isNodeNameStartChar(char c) { return isIdentStartChar(c); }

bool QvName::isNodeNameChar(char c) {
    if (isLetter(c) || isDigit(c)) return true;
    const unsigned char u = static_cast<unsigned char>(c);
    // Controls (which include every white space character but the blank).
    if (u < 0x20 || u == 0x7F || c == ' ') return false;
    return std::strchr("+'\"\\{}", c) == nullptr;
}
