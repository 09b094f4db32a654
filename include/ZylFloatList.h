#ifndef ZYL_FLOAT_LIST_H
#define ZYL_FLOAT_LIST_H

#include "ZylVrmlExport.h"

// A stack of floats kept as a chain of nodes, the list object itself being the
// head node. The writer keeps the determinants of its transform stack in one.
// The bottom value is never given back: popping the last node yields 0.0.
class ZYL_VRML_API ZylFloatList {
public:
    ZylFloatList();
    // Deletes the successor, and so the rest of the chain.
    virtual ~ZylFloatList();

    ZylFloatList(const ZylFloatList &) = delete;
    ZylFloatList &operator=(const ZylFloatList &) = delete;

    void PushFloat(float value);
    float PopFloat();

    ZylFloatList *next;      // next node; null at the end of the chain (owned)
    float value;             // the stored value; -99999.0 in a new node, unused in the head
    ZylFloatList *tail;      // in the head: the last node (the head itself when empty)
    ZylFloatList *previous;  // in a node: the node before it (the head for the first node)
};

#endif
