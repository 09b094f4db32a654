#ifndef QV_UNKNOWN_NODE_H
#define QV_UNKNOWN_NODE_H

#include "QvGroup.h"

// Stands for a node type the parser does not know but whose body declares its
// fields ("fields [ type name, ... ]"). Each instance has its own field table,
// filled by that declaration, and owns the fields it lists.
class QvUnknownNode : public QvGroup {
public:
    QvUnknownNode();
    ~QvUnknownNode() override;

    QvFieldTable *getFieldTable() override { return fieldTable; }
    void traverse(QvTraversalState *state) override;

    void setClassName(const char *name);
    const char *getClassName() const { return className; }

    char *className;
    QvFieldTable *fieldTable;
};

#endif
