#ifndef QV_TREE_SUMMARY_H
#define QV_TREE_SUMMARY_H

#include "ZylVrmlExport.h"

class QvNode;

// What a parsed tree holds, counted for reports (the `zylvrml check` line).
// A node shared through USE is counted once.
struct ZYL_VRML_API QvTreeSummary {
    long nodes = 0;        // node objects below the root
    long coordinates = 0;  // points of the Coordinate3 nodes
    long faceIndices = 0;  // coordIndex entries of the IndexedFaceSet nodes

    // The counts of the tree below root (root itself, the group QvDB::read
    // makes, is not counted). A null root gives zeros.
    static QvTreeSummary of(QvNode *root);
};

#endif
