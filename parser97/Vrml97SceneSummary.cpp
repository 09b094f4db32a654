/*
 * Walks the scene from its roots and adds up nodes, points and face indices, entering each
 * distinct node once however many parents share it.
 */
#include "Vrml97SceneSummary.h"

#include <set>
#include <vector>

Vrml97SceneSummary Vrml97SceneSummary::Of(const Vrml97Scene &scene) {
    Vrml97SceneSummary summary;
    std::set<const Vrml97Node *> seen;
    // Depth-first with a stack of its own: a deep scene needs no deep calls.
    std::vector<const Vrml97Node *> pending;
    for (const Vrml97NodeRef &root : scene.roots) pending.push_back(root.get());
    while (!pending.empty()) {
        const Vrml97Node *node = pending.back();
        pending.pop_back();
        // The insert fails for a node met before, which also ends the walk if nodes form a cycle.
        if (!node || !seen.insert(node).second) continue;
        summary.nodes++;
        // Three floats make one point: 12 floats add 4.
        if (node->type == "Coordinate")
            if (const Vrml97Value *point = node->Field("point"))
                summary.coordinates += static_cast<long>(point->floats.size() / 3);
        // The -1 end markers count too: 0 1 2 -1 adds 4.
        if (node->type == "IndexedFaceSet")
            if (const Vrml97Value *index = node->Field("coordIndex"))
                summary.faceIndices += static_cast<long>(index->ints.size());
        for (const auto &field : node->fields)
            for (const Vrml97NodeRef &child : field.second.nodes) pending.push_back(child.get());
    }
    return summary;
}
