#ifndef ZYL_GLTF_SCENE_WALKER_H
#define ZYL_GLTF_SCENE_WALKER_H

// Walks a rep tree with the module's walk as drawn (ZylRepWalk: hidden reps
// left out, a level-of-detail rep by its first level, Lum reps loaded first,
// colours imposed by ZylImposesColor) and adds its glTF nodes, meshes and
// materials to a model.
//
// - A bag becomes a node with the bag's matrix (see ZylGltfPlacement); its
//   line and point rep children become one mesh of the bag's node, one LINES
//   and one POINTS primitive per colour. A bag that draws nothing gets no node.
// - A surfacic, cylinder, cone, sphere, custom, curve or pipe rep becomes a
//   node referring to the rep's mesh. The mesh is made the first time the rep
//   is met; a rep met again (under another bag) gets another node referring
//   to the same mesh, so a part placed a thousand times is stored once.
//   Reps that are separate copies of the same geometry (the same vertices,
//   normals, texture coordinates, triangles and materials: an import may
//   make one per use of a DEF'd shape) share the first one's mesh too,
//   found by a hash of the mesh's bytes and a comparison.
// - A rep whose graphic material has a texture image gets it on every face,
//   with the rep's own texture coordinates (ZylVertexTextureMapping) or
//   else the default VRML 1.0 ones (see ZylGltfMeshBuilder), in the colours
//   of ZylTextureLook.
// - Colours are those of ZylDrawnColor: an imposed colour paints every face,
//   line and point below it; a mesh is shared only between places that see
//   it with the same imposed colour.
// - Names, when the walker is given them (the DEF names an import recorded
//   by rep): a named bag's node and a named rep's node carry the name, and
//   a mesh the name of its rep or else of the nearest named bag above it
//   where it is first met; the rest go unnamed. Each mesh says in its
//   extras which kind of shape it comes from ("surface", "cone", "cylinder",
//   "sphere", "custom", "curve", "pipe", "lines and points").
// - Wire reps and edges (written by the VRML export only with its edge flag)
//   and flat 2D primitives are not written.

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "ZylGltfBufferWriter.h"
#include "ZylGltfMaterials.h"
#include "ZylGltfMeshBuilder.h"
#include "ZylGltfSurfaceReader.h"
#include "ZylGltfTextures.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylRepWalk.h"

class Zyl3DBagRep;
class ZylColorMap;
class ZylGraphicPrimitive;
class ZylRep;
struct ZylGltfPlacement;

namespace tinygltf {
struct Mesh;
class Model;
}  // namespace tinygltf

class ZylGltfSceneWalker : private ZylRepVisitor {
public:
    using Names = std::unordered_map<const ZylRep *, std::string>;
    // Past `maxNodes` nodes the walk ends and PastNodeLimit is true. `names`
    // (may be null) must outlive the walker.
    ZylGltfSceneWalker(tinygltf::Model &model, const ZylColorMap &colorMap,
                       long long maxNodes = LLONG_MAX, const Names *names = nullptr);
    ZylGltfSceneWalker(const ZylGltfSceneWalker &) = delete;
    // The reps come from the module's import: their colours' alpha bytes are
    // opacities (ZylDrawnColorOf).
    void SetAlphaIsOpacity(bool alphaIsOpacity) { alphaIsOpacity_ = alphaIsOpacity; }
    ZylGltfSceneWalker &operator=(const ZylGltfSceneWalker &) = delete;

    // Adds the nodes of one rep and its subtree; the indices of its top nodes
    // are appended to `nodes`.
    void Add(ZylRep *rep, std::vector<int> &nodes);

    // A new node carrying a placement; returns the outer node and sets `inner`
    // to the node that children go under (the same node unless the placement
    // needs two).
    int AddPlacedNode(const ZylGltfPlacement &placement, int &inner);

    // True when the model would need more nodes than the limit; it is then
    // incomplete and must not be written.
    bool PastNodeLimit() const { return pastNodeLimit_; }

    // The bytes of the model's buffer, for the file writer.
    ZylGltfBufferWriter &Buffers() { return buffers_; }

private:
    using Imposed = const ZylGraphicAttributeSet *;
    struct MeshKey {
        const void *owner;
        bool imposed;
        uint32_t flags, color;
        bool operator<(const MeshKey &o) const {
            return std::tie(owner, imposed, flags, color) <
                   std::tie(o.owner, o.imposed, o.flags, o.color);
        }
    };
    // A bag (or a level-of-detail rep, which only passes its level's nodes
    // on) being walked: its nodes, its children's nodes and its wire mesh.
    struct Frame {
        bool passThrough = false;
        int outer = -1, inner = -1;
        MeshKey wireKey{};
        bool wireKnown = false;
        ZylGltfMeshBuilder wire;
        std::vector<int> children;
        const std::string *name = nullptr;  // the bag's own or the nearest named one above
    };

    bool VisitPlaced(const ZylRep &rep, const ZylDrawnPlace &place) override;
    void Leave(const ZylRep &rep, int depth) override;
    void EnterBag(const Zyl3DBagRep &bag, Imposed imposed);
    // Where the nodes of the rep being visited go.
    std::vector<int> &Siblings() { return frames_.empty() ? *top_ : frames_.back().children; }

    // The rep's mesh (made on first use); -1 when it draws nothing.
    int RepMesh(const ZylRep &rep, Imposed imposed);
    // `mesh` (the model's last, written since `mark`) or an earlier mesh of
    // the same content, the new one then removed.
    int EarlierAlike(int mesh, const ZylGltfBufferWriter::Mark &mark);
    uint64_t ContentHash(const tinygltf::Mesh &mesh) const;
    bool SameContent(const tinygltf::Mesh &a, const tinygltf::Mesh &b) const;
    void ReadRep(const ZylRep &rep, Imposed imposed, ZylGltfMeshBuilder &mesh);
    // One primitive of a custom, curve or pipe rep, or the GP of a line or point rep.
    void ReadPrimitive(ZylGraphicPrimitive *gp, const ZylGraphicAttributeSet &colour,
                       bool doubleSided, ZylGltfMeshBuilder &mesh);
    int Material(const ZylGraphicAttributeSet &colour, bool doubleSided, bool unlit,
                 const ZylGltfTextureUse &texture = ZylGltfTextureUse());
    static MeshKey KeyOf(const void *owner, Imposed imposed);
    // The rep's name, or null.
    const std::string *NameOf(const ZylRep &rep) const;
    const std::string &EnclosingName() const;
    int NewNode();

    tinygltf::Model &model_;
    const ZylColorMap &colorMap_;
    bool alphaIsOpacity_ = false;
    ZylGltfBufferWriter buffers_;
    ZylGltfMaterials materials_;
    ZylGltfTextures textures_;
    ZylGltfSurfaceReader surfaces_;
    std::map<MeshKey, int> meshes_;
    std::unordered_map<uint64_t, std::vector<int>> meshesByContent_;
    std::vector<Frame> frames_;
    std::vector<int> *top_ = nullptr;  // the nodes of the tree being added
    long long maxNodes_;
    const Names *names_;
    bool pastNodeLimit_ = false;
};

#endif
