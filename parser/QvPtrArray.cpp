/*
 * Keeps untyped pointers in one heap block, which append enlarges through grow and the removals
 * shorten in place.
 */
#include "QvPtrArray.h"

QvPtrArray::~QvPtrArray() { delete[] items; }

void QvPtrArray::grow(int room) {
    // Doubling keeps appends cheap: from capacity 4, room for 5 gives 8, and room for 20 passes 8
    // and 16 to reach 32.
    int newCapacity = capacity == 0 ? 4 : capacity;
    while (newCapacity < room) newCapacity *= 2;
    void **grown = new void *[newCapacity];
    for (int i = 0; i < count_; i++) grown[i] = items[i];
    delete[] items;
    items = grown;
    capacity = newCapacity;
}

void QvPtrArray::append(void *p) {
    if (count_ + 1 > capacity) grow(count_ + 1);
    items[count_++] = p;
}

int QvPtrArray::indexOf(const void *p) const {
    for (int i = 0; i < count_; i++)
        if (items[i] == p) return i;
    return -1;
}

void QvPtrArray::removeAt(int i) {
    if (i < 0 || i >= count_) return;
    for (int j = i + 1; j < count_; j++) items[j - 1] = items[j];
    count_--;
}

void QvPtrArray::removeAtUnordered(int i) {
    if (i < 0 || i >= count_) return;
    items[i] = items[--count_];
}
