#include "QvName.h"

#include <cstring>

#include "QvString.h"

int QvNameEntry::nameTableSize = 0;
QvNameEntry **QvNameEntry::nameTable = nullptr;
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

QvNameEntry::QvNameEntry(const char *t, uint32_t h, QvNameEntry *n)
    : text(t), hashCode(h), next(n) {}

bool QvNameEntry::isEqual(const char *s) const { return std::strcmp(text, s ? s : "") == 0; }

void QvNameEntry::initClass() {
    nameTableSize = tableSize;
    nameTable = new QvNameEntry *[tableSize]();
    chunk = nullptr;
}

const QvNameEntry *QvNameEntry::insert(const char *s) {
    if (s == nullptr) s = "";
    const uint32_t h = QvString::hash(s);
    if (nameTableSize == 0) initClass();

    QvNameEntry *&head = nameTable[h % static_cast<uint32_t>(nameTableSize)];
    for (const QvNameEntry *e = head; e; e = e->next)
        if (e->hashCode == h && std::strcmp(e->text, s) == 0) return e;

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

    QvNameEntry *entry = new QvNameEntry(stored, h, head);
    if (head) displacedEntries.append(head);
    head = entry;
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
