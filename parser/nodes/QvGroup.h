#ifndef QV_GROUP_H
#define QV_GROUP_H

#include "QvNodeClass.h"

// A node whose body holds child nodes after its fields. The children array is
// owned by the group; each element holds one reference to its node.
class QvGroup : public QvNode {
    QV_NODE_CLASS_MEMBERS(QvGroup)

    int getNumChildren() const;
    QvNode *getChild(int index) const;
    virtual QvChildArray *getChildren() const;

    // Fields first, then children up to the closing brace.
    int readInstance(QvInput *in) override;
    virtual int readChildren(QvInput *in);
};

#endif
