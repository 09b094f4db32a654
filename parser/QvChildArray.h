#ifndef QV_CHILD_ARRAY_H
#define QV_CHILD_ARRAY_H

#include "QvNodeArray.h"

// The children of a group node (and of the root of a read).
class QvChildArray : public QvNodeArray {
public:
    QvChildArray() = default;
    ~QvChildArray() override;
};

#endif
