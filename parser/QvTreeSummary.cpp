/*
 * Walks a node tree with its own stack instead of recursion and totals the nodes below the root,
 * their coordinate values and their face index entries. The root itself is not counted; a null
 * root gives the summary as constructed.
 */
#include "QvTreeSummary.h"

#include <unordered_set>
#include <vector>

#include "QvChildArray.h"
#include "QvCoordinate3.h"
#include "QvIndexedFaceSet.h"
#include "QvNode.h"

QvTreeSummary QvTreeSummary::of(QvNode *root) {
    QvTreeSummary summary;
    if (!root) return summary;
    std::unordered_set<const QvNode *> seen;
    std::vector<const QvNode *> pending{root};
    while (!pending.empty()) {
        const QvNode *node = pending.back();
        pending.pop_back();
        if (node != root) {
            // A node reachable through several parents is counted and descended into only once.
            if (!seen.insert(node).second) continue;
            summary.nodes++;
            if (auto *coordinates = dynamic_cast<const QvCoordinate3 *>(node))
                summary.coordinates += coordinates->point.num;
            else if (auto *faceSet = dynamic_cast<const QvIndexedFaceSet *>(node))
                summary.faceIndices += faceSet->coordIndex.num;
        }
        // Pushed last to first, so that the first child is popped first.
        if (node->children)
            for (int i = node->children->count() - 1; i >= 0; i--)
                if (const QvNode *child = (*node->children)[i]) pending.push_back(child);
    }
    return summary;
}
