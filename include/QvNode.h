#ifndef QV_NODE_H
#define QV_NODE_H

#include "ZylVrmlExport.h"

class QvChildArray;
class QvDict;
class QvField;
class QvFieldTable;
class QvInput;
class QvName;
class QvSFEnum;
class QvTraversalState;
class Zyl3DBagRep;

// Base class of every parsed VRML node. Nodes are reference counted: one
// reference per place in the tree (a children array or the root result), one
// more for each USE. The class also holds the node grammar (DEF, USE, NULL,
// type name and braced body), the registry of node type names and the
// process-wide dictionary from node names to the live nodes bearing them.
class ZYL_VRML_API QvNode {
public:
    // The deepest nesting of node bodies a file may use. Reading recurses once
    // per level (and so does the conversion of the tree), so the bound keeps
    // the stack use of a hostile file small.
    static const int maxNestingDepth = 1000;

    QvNode();
    virtual ~QvNode();
    QvNode(const QvNode &) = delete;
    QvNode &operator=(const QvNode &) = delete;

    virtual QvFieldTable *getFieldTable() = 0;
    virtual void traverse(QvTraversalState *state) = 0;
    virtual int readInstance(QvInput *in);

    const QvName &getName() const { return *name; }
    void setName(const QvName &newName);

    // Drops one reference and destroys the node when none is left.
    void removeReference();

    static void init();
    static void addName(QvNode *node, const char *nameText);
    static void removeName(QvNode *node, const char *nameText);

    static QvNode *createInstanceFromName(const QvName &typeName);
    // Whether typeName is a registered node type.
    static bool isNodeTypeName(const QvName &typeName);
    static QvNode *createInstance(QvInput *in, const QvName &typeName);
    static int read(QvInput *in, QvNode *&node);
    static int readNode(QvInput *in, QvName &typeName, QvNode *&node);
    static int readNodeInstance(QvInput *in, const QvName &typeName, const QvName &defName,
                                QvNode *&node);
    static QvNode *readReference(QvInput *in);
    static void flushInput(QvInput *in);

    // Forgets the nesting left over from an earlier, aborted read; called by
    // QvDB::read before each file.
    static void resetReadState();

    QvChildArray *children;
    int isBuiltIn;
    QvName *name;
    Zyl3DBagRep *importedRep;
    int refCount;

    // Node name text identity -> QvPtrArray of the live nodes bearing it.
    // init, addName and removeName guard it with one lock, so that reads on
    // several threads at once may name and destroy nodes; whoever reads it
    // directly must know that no read is running.
    static QvDict *nameDict;

private:
    // Set while the node's own body is being read: a USE of the node there
    // would make it its own descendant.
    bool bodyBeingRead;
    // Where addName last put this node in the array of its name, so that
    // removeName finds it without a search: files give thousands of nodes
    // the same name. Checked against the array before use.
    int nameSlot;

    // Removes one occurrence of the node from the array of its name; false
    // when it is not there.
    static bool removeNameFromDict(QvNode *node, const char *nameText);

    // readNode; `skipped` tells that a lenient read skipped what stood there
    // (an unknown node, or a field the enclosing group does not have).
    static int readNodeOrSkip(QvInput *in, QvName &typeName, QvNode *&node, bool &skipped);
    // The node of a USE name, or null with a read error.
    static QvNode *resolveReference(QvInput *in, const QvName &refName);
    // Whether the body about to be read begins with a "fields" declaration;
    // reads nothing.
    static bool declaresFields(QvInput *in);
};

#endif
