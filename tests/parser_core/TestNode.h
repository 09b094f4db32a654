#ifndef PARSER_CORE_TEST_NODE_H
#define PARSER_CORE_TEST_NODE_H

#include "QvNode.h"

// The smallest concrete node: no fields, nothing to convert.
class TestNode : public QvNode {
public:
    QvFieldTable *getFieldTable() override { return nullptr; }
    void traverse(QvTraversalState *) override {}
};

#endif
