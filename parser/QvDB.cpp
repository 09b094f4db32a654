#include "QvDB.h"

#include "QvChildArray.h"
#include "QvGroup.h"
#include "QvInput.h"
#include "QvNode.h"
#include "QvSkipLog.h"

const char *QvDB::versionString = "Reference VRML Parser 1.0";

void QvDB::init() { QvNode::init(); }

int QvDB::read(QvInput *in, QvNode *&root) {
    if (!in) return 0;
    if (!in->checkHeader()) return 0;
    // A VRML97 file has a header of its own; this parser reads VRML 1.0 only.
    if (in->getVersion() != 1.0f) {
        QvPostReadError(in, "File does not have a valid header string");
        return 0;
    }
    QvNode::resetReadState();

    QvGroup *group = new QvGroup;
    QvChildArray *topLevel = group->getChildren();
    QvNode *node = nullptr;
    bool complete = true;
    const QvSkipLog *log = in->getSkipLog();
    while (!in->eof()) {
        if (!QvNode::read(in, node)) {
            complete = false;
            break;
        }
        // A lenient read that skipped the file's last nodes meets its end
        // where the next node would begin.
        if (!node && log && in->eof() && !log->entries().empty()) break;
        if (!node) {
            complete = false;
            break;
        }
        topLevel->append(node);  // the node's own reference passes to the array
        node = nullptr;
        // Skip white space and comments so that a file ending after its last
        // node is seen as ended.
        char c;
        if (in->read(c)) in->putBack(c);
    }
    // A node whose reading failed is not part of the tree.
    if (node) node->removeReference();
    if (log) log->postWarnings();

    if (group->getNumChildren() == 0) {
        QvPostReadError(in, "VRML files does not contain any recognized nodes");
        delete group;
        root = nullptr;
        return 0;
    }
    if (!complete) QvPostReadError(in, "VRML files partialy read");
    if (group->getNumChildren() != 1)
        QvPostReadError(in, "WARNING : This file contains more than one node");
    root = group;
    return complete ? 1 : 0;
}
