// Gathers what a rep tree draws into a ZylRenderScene, walking it as drawn
// (ZylRepWalk, the walk of `zylvrml info` and of the glTF writer): bag
// matrices composed from the root down, level-of-detail bags by their first
// level, a rep under several bags drawn once per place, hidden reps left
// out with their subtrees. Colours are those of ZylDrawnColor: the colour a
// rep imposes (ZylImposesColor) paints everything under it, transparency is
// the VRML writer's. The scene's box is the one `zylvrml info` reports for
// the tree.
//
// Drawn: surfacic reps (faces by their attribute sets), line and point reps,
// cylinder reps, simple cone and sphere reps, textured when their material
// holds a texture image (ZylRenderTexturing). Other reps draw nothing.
#ifndef ZYL_RENDER_SCENE_BUILDER_H
#define ZYL_RENDER_SCENE_BUILDER_H

#include "ZylColorMap.h"
#include "ZylRenderScene.h"
#include "ZylRepWalk.h"

#include <map>

class ZylGraphicMaterial;
class ZylRep;
class ZylSurfacicRep;

class ZylRenderSceneBuilder {
public:
    // False when the tree is too large to walk as drawn (the summary's
    // default budget); `scene` then holds what was gathered.
    // `leftOut`, when given, receives how many vertices, points and solids
    // the framing box left out for a coordinate that is not finite.
    static bool Gather(const ZylRep *root, ZylRenderScene &scene, long long *leftOut = nullptr);

private:
    class Visitor : public ZylRepVisitor {
    public:
        explicit Visitor(ZylRenderSceneBuilder &builder) : _builder(builder) {}
        bool VisitPlaced(const ZylRep &rep, const ZylDrawnPlace &place) override;

    private:
        ZylRenderSceneBuilder &_builder;
    };

    ZylRenderSceneBuilder() : _visitor(*this) {}

    // The mesh of a drawable rep (made on first use), or -1 for a rep that draws nothing.
    int MeshOf(const ZylRep &rep);
    void BuildSurfacic(const ZylSurfacicRep &rep, ZylRenderMesh &mesh);
    void BuildWire(const ZylRep &rep, ZylRenderMesh &mesh);
    bool BuildSolid(const ZylRep &rep, ZylRenderMesh &mesh);
    // The scene texture of a material (made on first use), or -1 without one.
    int TextureOf(const ZylGraphicMaterial &material);

    ZylRenderScene _scene;
    ZylColorMap _colorMap;
    std::map<const ZylRep *, int> _meshOfRep;
    std::map<const ZylGraphicMaterial *, int> _textureOfMaterial;
    Visitor _visitor;
};

#endif
