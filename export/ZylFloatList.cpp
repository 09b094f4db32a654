#include "ZylFloatList.h"

ZylFloatList::ZylFloatList() : next(nullptr), value(-99999.0f), tail(this), previous(this) {}

ZylFloatList::~ZylFloatList() {
    // Unlink iteratively so that a long chain does not recurse once per node.
    ZylFloatList *node = next;
    next = nullptr;
    while (node != nullptr) {
        ZylFloatList *following = node->next;
        node->next = nullptr;
        delete node;
        node = following;
    }
    tail = this;
    previous = this;
}

void ZylFloatList::PushFloat(float newValue) {
    ZylFloatList *node = new ZylFloatList;
    node->value = newValue;
    node->previous = tail;
    tail->next = node;
    tail = node;
}

float ZylFloatList::PopFloat() {
    if (next == nullptr) return 0.0f;
    if (tail == next) {
        // The bottom value is dropped, not returned.
        delete next;
        next = nullptr;
        tail = this;
        previous = this;
        return 0.0f;
    }
    ZylFloatList *oldTail = tail;
    const float kept = oldTail->value;
    tail = oldTail->previous;
    tail->next = nullptr;
    delete oldTail;
    return kept;
}
