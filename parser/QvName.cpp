#include "QvName.h"

#include <climits>
#include <cstring>

#include "QvString.h"

int QvNameEntry::nameTableSize = 0;
QvNameEntry **QvNameEntry::nameTable = nullptr;
int QvNameEntry::numEntries = 0;
QvNameChunk *QvNameEntry::chunk = nullptr;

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
    nameTableSize = tableSize;
    nameTable = new QvNameEntry *[tableSize]();
    numEntries = 0;
    chunk = nullptr;
}

uint32_t QvNameEntry::bucketOf(uint32_t p) { return p % static_cast<uint32_t>(nameTableSize); }

void QvNameEntry::link(QvNameEntry *entry) {
    QvNameEntry *&head = nameTable[bucketOf(entry->placement)];
    entry->next = head;
    if (head) displacedEntries.append(head);
    head = entry;
}

void QvNameEntry::grow() {
    if (nameTableSize > (INT_MAX - 1) / 2) return;  // chains lengthen instead
    const int oldSize = nameTableSize;
    QvNameEntry **oldTable = nameTable;
    nameTableSize = 2 * oldSize + 1;
    nameTable = new QvNameEntry *[nameTableSize]();
    // Every entry is relinked, so the record of displaced heads is rebuilt:
    // at any time it holds exactly the entries that are not a bucket head.
    displacedEntries.makeEmpty();
    for (int i = 0; i < oldSize; i++) {
        QvNameEntry *entry = oldTable[i];
        while (entry) {
            QvNameEntry *next = entry->next;
            link(entry);
            entry = next;
        }
    }
    delete[] oldTable;
}

const QvNameEntry *QvNameEntry::insert(const char *s) {
    if (s == nullptr) s = "";
    const uint32_t h = QvString::hash(s);
    const uint32_t p = placementHash(s);
    if (nameTableSize == 0) initClass();

    for (const QvNameEntry *e = nameTable[bucketOf(p)]; e; e = e->next)
        if (e->placement == p && e->hashCode == h && std::strcmp(e->text, s) == 0) return e;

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
    link(entry);
    // Half as many entries as buckets at most: a lookup walks less than one
    // entry on average, and every entry walked is a cache miss in a large table.
    if (++numEntries > nameTableSize / 2) grow();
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
