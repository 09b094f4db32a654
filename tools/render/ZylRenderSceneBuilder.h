// Walks a rep tree as it is drawn and gathers a ZylRenderScene: bag matrices
// composed from the root down, level-of-detail bags by their first level,
// Lum reps prepared for the walk first, a rep under several bags drawn once
// per place, hidden reps (no-show bit) skipped with their subtree, a bag's
// child list ending at its first null child.
//
// Drawn: surfacic reps (faces by their attribute sets), line and point reps,
// cylinder reps, simple cone and sphere reps. Other reps draw nothing.
#ifndef ZYL_RENDER_SCENE_BUILDER_H
#define ZYL_RENDER_SCENE_BUILDER_H

#include "ZylColorMap.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylRenderScene.h"

#include <map>

class ZylRep;
class ZylSurfacicRep;

class ZylRenderSceneBuilder {
public:
    // The walk does not keep `root`; it may change Lum reps (PrepareForWalk).
    static ZylRenderScene Gather(ZylRep *root);

    // The colour an attribute set shows: its explicit colour (index 255) or
    // its colour-map entry; blended when its transparency bit is set, with
    // the explicit alpha when it is below opaque, else half.
    static ZylRenderColor ResolveColor(const ZylGraphicAttributeSet &attributes,
                                       const ZylColorMap &colorMap);

private:
    ZylRenderSceneBuilder() = default;

    void Walk(ZylRep *root);
    // The mesh of a drawable rep (made on first use), or -1 for a rep that draws nothing.
    int MeshOf(ZylRep *rep);
    void BuildSurfacic(const ZylSurfacicRep &rep, ZylRenderMesh &mesh);
    void BuildWire(ZylRep *rep, ZylRenderMesh &mesh);
    bool BuildSolid(ZylRep *rep, ZylRenderMesh &mesh);

    ZylRenderScene _scene;
    ZylColorMap _colorMap;
    std::map<const ZylRep *, int> _meshOfRep;
};

#endif
