// The conversion of a VRML97 scene, as it stands before any event, into reps
// under the facet mapping service's current bag. Grouping nodes open a bag
// for their children: Transform (its full composite placing them), Group,
// Billboard, Collision and Anchor; Switch converts its chosen child (none
// for -1 or a choice past its children), LOD its first level. An Inline
// converts its file in place (either format). Shape converts its geometry
// with its appearance. The first Viewpoint is recorded as the import's
// camera, and every light in the import's lights. Every other node type converts to nothing and is
// counted by type.
//
// A node used again (USE) reuses the bag its first conversion made, moved
// from where it was made to where it is used again: in VRML97 nothing but the
// placement reaches a node from outside.
#ifndef VRML97_SCENE_CONVERSION_H
#define VRML97_SCENE_CONVERSION_H

#include "Zyl4x4Matrix.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Vrml97Node.h"

class QvInlineResolver;
class QvTraversalState;
class Vrml97InlineFiles;
class Zyl3DBagRep;

class Vrml97SceneConversion {
public:
    // The deepest nesting of nodes converted, inlined files included.
    static const int maxDepth = 1000;

    // `inlines` null: every Inline converts to nothing. What converts to
    // nothing is counted into `skipped`.
    Vrml97SceneConversion(QvTraversalState &state, Vrml97InlineFiles *inlines,
                          std::map<std::string, long> &skipped);

    ~Vrml97SceneConversion();
    Vrml97SceneConversion(const Vrml97SceneConversion &) = delete;
    Vrml97SceneConversion &operator=(const Vrml97SceneConversion &) = delete;

    void Convert(const Vrml97Scene &scene);
    // Converts a scene that nothing else holds and that is not converted
    // again: the lists of a face set reached along one path only are
    // released as soon as its shape is made, which lowers the import's peak.
    void ConvertOwned(Vrml97Scene &scene);
    // The nesting of the nodes of the files that inline this one, counted
    // against maxDepth.
    void SetOuterDepth(int depth) { _depth = depth; }

    // The files that the VRML 1.0 files among the inlined ones inlined in turn.
    const std::vector<std::string> &NestedVrml1Files() const { return _vrml1Inlined; }

private:
    struct KeptBag {
        Zyl3DBagRep *bag;
        Zyl4x4Matrix matrix;  // the current matrix where it was made
    };

    void ConvertNodes(const std::vector<Vrml97NodeRef> &nodes);
    void ConvertNode(const Vrml97Node &node);
    // A grouping node's bag over `children`, after `place` changed the
    // matrix inside it (may be null).
    void ConvertGroup(const Vrml97Node &node, const std::vector<Vrml97NodeRef> &children,
                      void (*place)(const Vrml97Node &, Zyl4x4Matrix &));
    bool ReuseKeptBag(const Vrml97Node &node);
    void ConvertShape(const Vrml97Node &shape);
    void ConvertInline(const Vrml97Node &node);
    void ConvertInlinedFile(const Vrml97Node &node);
    void RecordViewpoint(const Vrml97Node &viewpoint);
    void RecordLight(const Vrml97Node &light);
    void Skip(const std::string &type) { ++_skipped[type]; }

    QvTraversalState &_state;
    Vrml97InlineFiles *_inlines;
    std::map<std::string, long> &_skipped;
    std::unordered_map<const Vrml97Node *, KeptBag> _kept;
    // The resolvers of the inlines of VRML 1.0 files inlined here (their
    // trees live until the conversion ends).
    std::vector<std::unique_ptr<QvInlineResolver>> _vrml1Resolvers;
    std::vector<std::string> _vrml1Inlined;
    int _depth = 0;
    // The node converted now is reached along one path of an owned scene
    // only (every node on the way held once).
    bool _alone = false;
    bool _warnedDepth = false;
};

#endif
