// Gathers what a rep tree draws into a ZylRenderScene, walking it as drawn
// (ZylRepWalk, the walk of `zylvrml info`): bag matrices composed from the
// root down, level-of-detail bags by their first level, a rep under several
// bags drawn once per place, a bag's child list ending at its first null
// child. Hidden reps and faces (no-show bit) are not drawn, nor anything
// under a hidden bag; a bag that imposes its colour on its subtree (rep flag
// 0x004 or 0x400) paints everything under it. The scene's box is the one
// `zylvrml info` reports for the tree.
//
// Drawn: surfacic reps (faces by their attribute sets), line and point reps,
// cylinder reps, simple cone and sphere reps, textured when their material
// holds a texture image (ZylRenderTexturing). Other reps draw nothing.
#ifndef ZYL_RENDER_SCENE_BUILDER_H
#define ZYL_RENDER_SCENE_BUILDER_H

#include "ZylColorMap.h"
#include "ZylGraphicAttributeSet.h"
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
    static bool Gather(const ZylRep *root, ZylRenderScene &scene);

    // The colour an attribute set shows: its explicit colour (index 255) or
    // its colour-map entry; blended when its transparency bit is set, with
    // the explicit alpha when it is below opaque, else half.
    static ZylRenderColor ResolveColor(const ZylGraphicAttributeSet &attributes,
                                       const ZylColorMap &colorMap);

private:
    class Visitor : public ZylRepVisitor {
    public:
        explicit Visitor(ZylRenderSceneBuilder &builder) : _builder(builder) {}
        bool Visit(const ZylRep &rep, const Zyl4x4Matrix &world, int depth) override;
        void Leave(const ZylRep &rep, int depth) override;

    private:
        ZylRenderSceneBuilder &_builder;
        int _hiddenDepth = -1;   // depth of the hidden bag being skipped
        int _imposedDepth = -1;  // depth of the bag whose colour is imposed
        ZylRenderColor _imposedColor;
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
