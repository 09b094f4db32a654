#include "QvDict.h"

QvDict::QvDict(int size)
    : tableSize(size > 0 ? size : 1), buckets(new QvDictEntry *[tableSize]()) {}

QvDict::~QvDict() {
    clear();
    delete[] buckets;
}

QvDictEntry **QvDict::findEntry(QvDictKey key) const {
    QvDictEntry **link = &buckets[key % static_cast<QvDictKey>(tableSize)];
    while (*link && (*link)->key != key) link = &(*link)->next;
    return link;
}

int QvDict::enter(QvDictKey key, void *value) {
    QvDictEntry **link = findEntry(key);
    if (*link) {
        (*link)->value = value;
        return 0;
    }
    *link = new QvDictEntry{key, value, nullptr};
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
}
