#ifndef QV_NODE_CLASS_H
#define QV_NODE_CLASS_H

#include <atomic>

#include "QvNode.h"

// The members every built-in node class declares: its constructor and
// destructor, the class-wide field table with its first-instance flag, and
// the conversion into the host scene graph (defined by the import).
#define QV_NODE_CLASS_MEMBERS(className)                                                           \
public:                                                                                            \
    className();                                                                                   \
    ~className() override;                                                                         \
    QvFieldTable *getFieldTable() override { return classFieldTable; }                             \
    void traverse(QvTraversalState *state) override;                                               \
                                                                                                   \
private:                                                                                           \
    static QvFieldTable *classFieldTable;                                                          \
    static std::atomic<bool> firstInstance;                                                        \
                                                                                                   \
public:

// Definitions of the class-wide data declared above, for one .cpp file.
#define QV_NODE_CLASS_DATA(className)                                                              \
    QvFieldTable *className::classFieldTable = nullptr;                                            \
    std::atomic<bool> className::firstInstance{true};

#endif
