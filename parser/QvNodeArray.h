#ifndef QV_NODE_ARRAY_H
#define QV_NODE_ARRAY_H

#include "QvPtrArray.h"

class QvNode;

// Array of nodes that holds one reference per element: destroying it calls
// removeReference once for every non-null element.
class QvNodeArray : public QvPtrArray {
public:
    QvNodeArray() = default;
    ~QvNodeArray() override;

    QvNode *operator[](int i) const { return static_cast<QvNode *>(QvPtrArray::operator[](i)); }
    void append(QvNode *node) { QvPtrArray::append(node); }
};

#endif
