#include "QvDict.h"

#include <climits>

QvDict::QvDict(int size)
    // At least two slots: one stays free, which ends every probe.
    : tableSize(size > 1 ? size : 2), numEntries(0), slots(new QvDictEntry[tableSize]()) {}

QvDict::~QvDict() { delete[] slots; }

int QvDict::homeOf(QvDictKey key) const {
    // The high half of a 64-bit multiplicative mix: every bit of the key
    // reaches the bits that the modulo keeps.
    std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    mixed ^= mixed >> 32;
    return static_cast<int>(mixed % static_cast<std::uint64_t>(tableSize));
}

QvDictEntry *QvDict::findEntry(QvDictKey key) const {
    // The table is never full, so the probe meets a free slot at the latest.
    int i = homeOf(key);
    while (slots[i].key != 0 && slots[i].key != key)
        if (++i == tableSize) i = 0;
    return &slots[i];
}

void QvDict::grow() {
    const int oldSize = tableSize;
    QvDictEntry *oldSlots = slots;
    tableSize = 2 * oldSize + 1;
    slots = new QvDictEntry[tableSize]();
    for (int i = 0; i < oldSize; i++)
        if (oldSlots[i].key != 0) *findEntry(oldSlots[i].key) = oldSlots[i];
    delete[] oldSlots;
}

int QvDict::enter(QvDictKey key, void *value) {
    if (key == 0) {
        const int made = !hasZeroKey;
        hasZeroKey = true;
        zeroKeyValue = value;
        return made;
    }
    QvDictEntry *slot = findEntry(key);
    if (slot->key != 0) {
        slot->value = value;
        return 0;
    }
    *slot = QvDictEntry{key, value};
    // Half full: twice the slots. (A table of a billion slots stops growing
    // and fills up further; no file holds that many names.)
    if (++numEntries > tableSize / 2 && tableSize <= (INT_MAX - 1) / 2) grow();
    return 1;
}

int QvDict::find(QvDictKey key, void *&value) const {
    if (key == 0) {
        value = hasZeroKey ? zeroKeyValue : nullptr;
        return hasZeroKey;
    }
    const QvDictEntry *slot = findEntry(key);
    value = slot->key != 0 ? slot->value : nullptr;
    return slot->key != 0;
}

void QvDict::clear() {
    for (int i = 0; i < tableSize; i++) slots[i] = QvDictEntry{0, nullptr};
    numEntries = 0;
    hasZeroKey = false;
    zeroKeyValue = nullptr;
}
