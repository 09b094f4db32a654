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

#include "ZylSceneSummary.h"

#include <map>
#include <tuple>

// The default limit of the items a picture draws (Gather): the software
// renderer takes about 4 microseconds and 270 bytes per triangle of a
// scene of many small parts, so that a picture of more would take over
// half a minute and more than a gigabyte.
constexpr long long kZylRenderDefaultDrawn = 5000000LL;

class ZylGraphicMaterial;
class ZylPixelImage;
class ZylRep;
class ZylSurfacicRep;

class ZylRenderSceneBuilder {
public:
    enum class Outcome { Gathered, TooManyDrawn, TooLargeToWalk };
    // Gathers nothing when the tree draws more than `maxDrawn` items (its
    // triangles, points, line ends and rep appearances, measured first
    // through its shared reps) or is too large to walk as drawn within
    // `walkBudget` (the summary's: vertices, points and line ends visited).
    // `leftOut`, when given, receives how many vertices, points and solids
    // the framing box left out for a coordinate that is not finite.
    // `alphaIsOpacity`: the tree is an import's, whose colours carry their
    // opacity in the alpha byte (ZylDrawnColorOf).
    static Outcome Gather(const ZylRep *root, long long maxDrawn, ZylRenderScene &scene,
                          long long walkBudget = kZylSummaryDefaultBudget,
                          long long *leftOut = nullptr, bool alphaIsOpacity = false);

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
    // The scene texture of a material (made on first use, one per picture and
    // wrapping), or -1 without one.
    int TextureOf(const ZylGraphicMaterial &material);

    ZylRenderScene _scene;
    ZylColorMap _colorMap;
    bool _alphaIsOpacity = false;
    std::map<const ZylRep *, int> _meshOfRep;
    // By picture and wrapping: the reps of one picture share its texture.
    std::map<std::tuple<const ZylPixelImage *, int, int>, int> _textureOfPicture;
    Visitor _visitor;
};

#endif
