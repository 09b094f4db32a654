/*
 * Walks a rep tree and builds glTF nodes, meshes and materials from it. VisitPlaced opens a frame
 * for a bag or a level-of-detail rep and makes a node with a mesh for a leaf; Leave closes the
 * frame and hands its nodes to the level above. Lines and points lying directly in a bag are
 * gathered into one mesh, written when the bag is left. Meshes are reused in two ways: by rep or
 * bag together with the attributes imposed on it, and, for the other leaves, by equal content.
 */
#include "ZylGltfSceneWalker.h"

#include <cstring>

#include <tiny_gltf.h>

#include "Zyl3DBagRep.h"
#include "Zyl3DCurveRep.h"
#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DCustomRep.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylDrawnColor.h"
#include "ZylGltfPlacement.h"
#include "ZylGltfSolids.h"
#include "ZylGltfWireReader.h"
#include "ZylMetaClass.h"
#include "ZylSurfacicRep.h"
#include "ZylTextureLook.h"
#include "ZylVertexTextureMapping.h"

namespace {

template <class T>
T *As(ZylBaseUnknown *object) {
    // The kind is checked through the meta object before the cast, so a null object, one without a
    // meta object or one of another kind gives null.
    return object != nullptr && object->GetMetaObject() != nullptr &&
                   object->GetMetaObject()->IsAKindOf(T::MetaObject())
               ? static_cast<T *>(object)
               : nullptr;
}

template <class T>
const T *As(const ZylBaseUnknown *object) {
    return As<T>(const_cast<ZylBaseUnknown *>(object));
}

// The kind of shape a rep's mesh comes from, for the mesh's extras.
const char *ShapeOf(const ZylRep &rep) {
    if (As<ZylSurfacicRep>(&rep)) return "surface";
    if (As<Zyl3DCylinderRep>(&rep)) return "cylinder";
    if (As<Zyl3DSimpleConeRep>(&rep)) return "cone";
    if (As<Zyl3DSimpleSphereRep>(&rep)) return "sphere";
    if (As<Zyl3DCustomRep>(&rep)) return "custom";
    if (As<Zyl3DCurveRep>(&rep)) return "curve";
    if (As<Zyl3DCurvedPipeRep>(&rep)) return "pipe";
    if (As<Zyl3DLineRep>(&rep)) return "line";
    if (As<Zyl3DPointRep>(&rep)) return "point";
    return nullptr;
}

bool IsWireLeaf(const ZylRep &rep) { return As<Zyl3DLineRep>(&rep) || As<Zyl3DPointRep>(&rep); }

std::vector<double> Copy(const std::array<double, 3> &v) { return {v.begin(), v.end()}; }
std::vector<double> Copy(const std::array<double, 4> &v) { return {v.begin(), v.end()}; }

}  // namespace

ZylGltfSceneWalker::ZylGltfSceneWalker(tinygltf::Model &model, const ZylColorMap &colorMap,
                                       long long maxNodes, const Names *names)
    : model_(model), colorMap_(colorMap), buffers_(model), materials_(model),
      textures_(model, buffers_), maxNodes_(maxNodes), names_(names) {}

const std::string *ZylGltfSceneWalker::NameOf(const ZylRep &rep) const {
    if (names_ == nullptr) return nullptr;
    const auto found = names_->find(&rep);
    // An empty name counts as no name, so the caller falls back to the name of an enclosing rep
    // where it uses one.
    return found == names_->end() || found->second.empty() ? nullptr : &found->second;
}

const std::string &ZylGltfSceneWalker::EnclosingName() const {
    static const std::string none;
    // Frames without a name of their own carry the one of the frame around them, so looking at the
    // innermost frame is enough. The static string gives the reference something lasting to refer
    // to.
    return frames_.empty() || frames_.back().name == nullptr ? none : *frames_.back().name;
}

int ZylGltfSceneWalker::NewNode() {
    // The node is still added when the limit is reached, so the index returned is valid; the flag
    // makes the next VisitPlaced return false. With a limit of 10, the eleventh node sets it.
    if (static_cast<long long>(model_.nodes.size()) >= maxNodes_) pastNodeLimit_ = true;
    model_.nodes.emplace_back();
    return static_cast<int>(model_.nodes.size()) - 1;
}

int ZylGltfSceneWalker::AddPlacedNode(const ZylGltfPlacement &placement, int &inner) {
    const int outer = NewNode();
    inner = outer;
    switch (placement.form) {
    case ZylGltfPlacement::Form::None:
        break;
    case ZylGltfPlacement::Form::Matrix:
        model_.nodes[outer].matrix.assign(placement.matrix.begin(), placement.matrix.end());
        break;
    case ZylGltfPlacement::Form::Decomposed:
        // Nodes are addressed by index throughout, because NewNode can reallocate the node list
        // and leave a reference dangling.
        model_.nodes[outer].translation = Copy(placement.translation);
        model_.nodes[outer].rotation = Copy(placement.rotation);
        model_.nodes[outer].scale = Copy(placement.scale);
        inner = NewNode();
        model_.nodes[inner].rotation = Copy(placement.innerRotation);
        model_.nodes[outer].children.push_back(inner);
        break;
    }
    return outer;
}

// The imposed attributes are part of the key because they change the materials of the mesh: the
// same rep met under two imposed colours needs two meshes. Having none is kept apart from having
// attributes whose words are zero.
ZylGltfSceneWalker::MeshKey ZylGltfSceneWalker::KeyOf(const void *owner, Imposed imposed) {
    return MeshKey{owner, imposed != nullptr, imposed ? imposed->GetFlags() : 0u,
                   imposed ? imposed->GetColorWord() : 0u};
}

int ZylGltfSceneWalker::Material(const ZylGraphicAttributeSet &colour, bool doubleSided, bool unlit,
                                 const ZylGltfTextureUse &texture) {
    ZylDrawnColor drawn = ZylDrawnColorOf(colour, colorMap_, alphaIsOpacity_);
    // The colour adjustment depends on the texture, so it is made before the look is filled in and
    // used as the key of the material.
    if (texture.index >= 0) drawn = ZylTexturedFaceColor(drawn, texture.coloured);
    ZylGltfLook look;
    look.red = drawn.red;
    look.green = drawn.green;
    look.blue = drawn.blue;
    look.alpha = drawn.alpha;
    // A glTF material has a single alpha mode, so blending, whether from the colour or from the
    // texture, takes precedence over masking.
    look.blend = drawn.blended || (texture.index >= 0 && texture.alpha == ZylTextureAlpha::Blend);
    look.mask = !look.blend && texture.index >= 0 && texture.alpha == ZylTextureAlpha::Mask;
    look.doubleSided = doubleSided;
    look.unlit = unlit;
    look.texture = texture.index;
    return materials_.Get(look);
}

void ZylGltfSceneWalker::Add(ZylRep *rep, std::vector<int> &nodes) {
    ZylPrepareLumReps(rep);
    top_ = &nodes;
    // Frames can be left over when an earlier walk was cut short at the node limit, so each walk
    // starts with none. top_ points into the caller's list and is reset once the walk is over.
    frames_.clear();
    ZylWalkRepTree(rep, *this);
    top_ = nullptr;
}

bool ZylGltfSceneWalker::VisitPlaced(const ZylRep &rep, const ZylDrawnPlace &place) {
    if (pastNodeLimit_) return false;
    // Tested before the bag case, so a rep that is of both kinds takes this path. It gets a frame
    // but no node: its children are passed on to the level above.
    if (As<Zyl3DLodRep>(&rep)) {
        const std::string *name = NameOf(rep);
        // The inherited name is read before the new frame is added, as afterwards the last frame
        // would be the new one.
        if (name == nullptr && !frames_.empty()) name = frames_.back().name;
        frames_.emplace_back();
        frames_.back().passThrough = true;
        frames_.back().name = name;
        return true;
    }
    if (const Zyl3DBagRep *bag = As<Zyl3DBagRep>(&rep)) {
        EnterBag(*bag, place.imposed);
        return true;
    }
    // The line and point reps of a bag go into the bag's wire mesh, read the
    // first time the bag is met.
    if (IsWireLeaf(rep) && !frames_.empty() && !frames_.back().passThrough) {
        Frame &bag = frames_.back();
        if (!bag.wireKnown) ReadRep(rep, place.imposed, bag.wire);
        return true;
    }
    const int mesh = RepMesh(rep, place.imposed);
    // A rep with nothing to draw has a mesh index of -1 and makes no node, but the walk goes on.
    if (mesh < 0) return true;
    const int node = NewNode();
    model_.nodes[node].mesh = mesh;
    if (const std::string *name = NameOf(rep)) model_.nodes[node].name = *name;
    Siblings().push_back(node);
    return true;
}

void ZylGltfSceneWalker::EnterBag(const Zyl3DBagRep &bag, Imposed imposed) {
    Frame frame;
    frame.outer = AddPlacedNode(ZylGltfPlace(bag.GetMatrix()), frame.inner);
    frame.wireKey = KeyOf(&bag, imposed);
    // A bag met again with the same imposed attributes reuses its wire mesh, and VisitPlaced then
    // skips reading the lines and points. Nodes are still made anew for each occurrence.
    frame.wireKnown = meshes_.count(frame.wireKey) != 0;
    frame.name = NameOf(bag);
    if (frame.name != nullptr)
        model_.nodes[static_cast<size_t>(frame.outer)].name = *frame.name;
    else if (!frames_.empty())
        frame.name = frames_.back().name;
    frames_.push_back(std::move(frame));
}

void ZylGltfSceneWalker::Leave(const ZylRep &, int) {
    Frame frame = std::move(frames_.back());
    // The frame is popped before Siblings() is called, so that its nodes are not added to the
    // frame being closed.
    frames_.pop_back();
    std::vector<int> &siblings = Siblings();
    if (frame.passThrough) {
        siblings.insert(siblings.end(), frame.children.begin(), frame.children.end());
        return;
    }
    int wireMesh;
    if (frame.wireKnown) {
        // The stored index may be -1, meaning that the bag was found earlier to have no lines or
        // points.
        wireMesh = meshes_.at(frame.wireKey);
    } else {
        wireMesh = frame.wire.Write(model_, buffers_, frame.name ? *frame.name : std::string(),
                                    "lines and points");
        // The result is stored even when nothing was written, so the next occurrence does not read
        // the bag again. Wire meshes are not compared by content.
        meshes_.emplace(frame.wireKey, wireMesh);
    }
    // A bag that draws nothing gets no node (the nodes made for it are the
    // last ones: its children made none).
    if (wireMesh < 0 && frame.children.empty()) {
        // Cutting the list at the outer node removes both nodes of a decomposed placement, or the
        // single one otherwise.
        model_.nodes.resize(static_cast<size_t>(frame.outer));
        return;
    }
    // Mesh and children hang on the inner node, where the full matrix has been applied, while the
    // level above refers to the outer one. Without a decomposition both are the same node.
    tinygltf::Node &node = model_.nodes[static_cast<size_t>(frame.inner)];
    if (wireMesh >= 0) node.mesh = wireMesh;
    node.children.insert(node.children.end(), frame.children.begin(), frame.children.end());
    siblings.push_back(frame.outer);
}

int ZylGltfSceneWalker::RepMesh(const ZylRep &rep, Imposed imposed) {
    const MeshKey key = KeyOf(&rep, imposed);
    const auto known = meshes_.find(key);
    if (known != meshes_.end()) return known->second;
    ZylGltfMeshBuilder mesh;
    ReadRep(rep, imposed, mesh);
    const std::string *name = NameOf(rep);
    // The position is noted before writing, so that the bytes and accessors of a duplicate mesh
    // can be taken back.
    const ZylGltfBufferWriter::Mark mark = buffers_.Position();
    int index = mesh.Write(model_, buffers_, name ? *name : EnclosingName(), ShapeOf(rep));
    if (index >= 0) index = EarlierAlike(index, mark);
    // What is stored is the index after the comparison, so later lookups go straight to the shared
    // mesh; -1 is stored too.
    meshes_.emplace(key, index);
    return index;
}

namespace {

// FNV-1a, continued from `hash`.
uint64_t Hashed(uint64_t hash, const char *bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Without the cast, a negative char would be sign-extended and change the upper bits of
        // the hash as well.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ULL;
    }
    return hash;
}

template <class T>
uint64_t HashedValue(uint64_t hash, const T &value) {
    // Hashes the bytes of the value in memory, which suits plain integers like those passed here;
    // a type with padding would give varying results.
    return Hashed(hash, reinterpret_cast<const char *>(&value), sizeof value);
}

}  // namespace

uint64_t ZylGltfSceneWalker::ContentHash(const tinygltf::Mesh &mesh) const {
    uint64_t hash = 14695981039346656037ULL;
    for (const tinygltf::Primitive &p : mesh.primitives) {
        hash = HashedValue(HashedValue(hash, p.mode), p.material);
        for (const auto &attribute : p.attributes) {
            hash = Hashed(hash, attribute.first.data(), attribute.first.size());
            // The bytes are hashed, not the accessor numbers, because two equal meshes are written
            // with different accessors.
            const auto bytes = buffers_.AccessorBytes(attribute.second);
            hash = Hashed(hash, bytes.first, bytes.second);
        }
        const auto indices = buffers_.AccessorBytes(p.indices);
        hash = Hashed(hash, indices.first, indices.second);
    }
    return hash;
}

// Confirms a match, since different meshes can share a hash. The mesh name and the extras are not
// compared, so a duplicate takes over those of the earlier mesh.
bool ZylGltfSceneWalker::SameContent(const tinygltf::Mesh &a, const tinygltf::Mesh &b) const {
    auto sameBytes = [this](int x, int y) {
        const auto bx = buffers_.AccessorBytes(x), by = buffers_.AccessorBytes(y);
        return bx.second == by.second &&
               (bx.second == 0 || std::memcmp(bx.first, by.first, bx.second) == 0);
    };
    if (a.primitives.size() != b.primitives.size()) return false;
    for (size_t i = 0; i < a.primitives.size(); ++i) {
        const tinygltf::Primitive &p = a.primitives[i], &q = b.primitives[i];
        if (p.mode != q.mode || p.material != q.material ||
            p.attributes.size() != q.attributes.size() || !sameBytes(p.indices, q.indices))
            return false;
        // The attribute counts are already known to be equal, so finding each attribute of p in q
        // proves that both have the same set.
        for (const auto &attribute : p.attributes) {
            const auto other = q.attributes.find(attribute.first);
            if (other == q.attributes.end() || !sameBytes(attribute.second, other->second))
                return false;
        }
    }
    return true;
}

// Must be called directly after the mesh is written: removing a duplicate drops the last mesh of
// the model and rolls the buffer back to the mark, which would destroy anything added in between.
int ZylGltfSceneWalker::EarlierAlike(int mesh, const ZylGltfBufferWriter::Mark &mark) {
    const tinygltf::Mesh &written = model_.meshes[static_cast<size_t>(mesh)];
    std::vector<int> &alike = meshesByContent_[ContentHash(written)];
    for (int earlier : alike)
        if (SameContent(model_.meshes[static_cast<size_t>(earlier)], written)) {
            model_.meshes.pop_back();
            buffers_.RollBack(mark);
            return earlier;
        }
    // Only a mesh that is kept enters the list, so each index in it stays valid.
    alike.push_back(mesh);
    return mesh;
}

void ZylGltfSceneWalker::ReadPrimitive(ZylGraphicPrimitive *gp,
                                       const ZylGraphicAttributeSet &colour, bool doubleSided,
                                       ZylGltfMeshBuilder &mesh) {
    // Edges are sorted out first, so a primitive that is an edge as well as one of the kinds below
    // is not drawn.
    if (gp == nullptr || As<Zyl3DEdgeGP>(gp)) return;
    if (Zyl3DBoundingGP *face = As<Zyl3DBoundingGP>(gp)) {
        // The material is requested only for a face with triangles, so an empty face does not
        // leave an unused material in the model.
        if (face->CountTriangles() > 0)
            surfaces_.ReadFace(*face, Material(colour, doubleSided, false), mesh);
    } else if (Zyl3DLineGP *line = As<Zyl3DLineGP>(gp)) {
        ZylGltfAddLine(*line, Material(colour, false, true), mesh);
    } else if (Zyl3DPolylineGP *polyline = As<Zyl3DPolylineGP>(gp)) {
        ZylGltfAddPolyline(*polyline, Material(colour, false, true), mesh);
    } else if (Zyl3DMarkerGP *marker = As<Zyl3DMarkerGP>(gp)) {
        ZylGltfAddMarker(*marker, Material(colour, false, true), mesh);
    }
}

void ZylGltfSceneWalker::ReadRep(const ZylRep &rep, Imposed imposed, ZylGltfMeshBuilder &mesh) {
    // Imposed attributes replace the rep's own completely; they are not merged.
    const ZylGraphicAttributeSet &colour = imposed ? *imposed : rep.GetGraphicAttributeSet();
    const bool drawsSurface = As<ZylSurfacicRep>(&rep) || As<Zyl3DCylinderRep>(&rep) ||
                              As<Zyl3DSimpleConeRep>(&rep) || As<Zyl3DSimpleSphereRep>(&rep);
    // Textures are requested for the surface kinds alone, so a material on a line or custom rep
    // does not bring an image into the model.
    const ZylGltfTextureUse texture =
        drawsSurface ? textures_.Get(rep.GetGraphicMaterial()) : ZylGltfTextureUse();
    mesh.SetTextureMapping(texture.index >= 0);

    if (const ZylSurfacicRep *surface = As<ZylSurfacicRep>(&rep)) {
        // As the VRML export: the first face's shape type tells whether the
        // whole rep is a closed solid.
        const bool solid =
            surface->GetFaceCount() > 0 && surface->GetFaceAttributeSet(0).GetShapeType() == 3;
        ZylDrawnFaceColors faces(*surface, imposed);
        const ZylVertexTextureMapping *own =
            texture.index >= 0 ? ZylVertexTextureMapping::Of(*surface) : nullptr;
        // The material is asked for per face, so a rep whose faces differ in colour ends up with
        // several primitives over the same vertices. The callback refers to local variables and is
        // valid only during this call.
        surfaces_.Read(
            *surface, [&](int i) { return Material(faces.Of(i), !solid, false, texture); }, mesh,
            own ? own->Coordinates().data() : nullptr);
    } else if (const Zyl3DCylinderRep *cylinder = As<Zyl3DCylinderRep>(&rep)) {
        ZylGltfAddCylinder(*cylinder, Material(colour, false, false, texture), mesh);
    } else if (const Zyl3DSimpleConeRep *cone = As<Zyl3DSimpleConeRep>(&rep)) {
        ZylGltfAddCone(*cone, Material(colour, false, false, texture), mesh);
    } else if (const Zyl3DSimpleSphereRep *sphere = As<Zyl3DSimpleSphereRep>(&rep)) {
        ZylGltfAddSphere(*sphere, Material(colour, false, false, texture), mesh);
    } else if (const Zyl3DLineRep *line = As<Zyl3DLineRep>(&rep)) {
        ReadPrimitive(line->GetGP(), colour, false, mesh);
    } else if (const Zyl3DPointRep *point = As<Zyl3DPointRep>(&rep)) {
        ReadPrimitive(point->GetGP(), colour, false, mesh);
    } else if (const Zyl3DCustomRep *custom = As<Zyl3DCustomRep>(&rep)) {
        // Each primitive has its own attributes unless some are imposed, and is drawn from both
        // sides, as nothing here says whether the primitives form a closed solid.
        for (int i = 0; i < custom->GetGPCount(); ++i)
            ReadPrimitive(custom->GetGP(i), imposed ? *imposed : custom->GetGPAttributeSet(i), true,
                          mesh);
    } else if (const Zyl3DCurveRep *curve = As<Zyl3DCurveRep>(&rep)) {
        // One primitive is read for a curve, and likewise for a pipe below, even when the rep
        // holds more; a rep without any leaves the mesh empty.
        if (curve->GetGPCount() > 0) ReadPrimitive(curve->GetGP(0), colour, false, mesh);
    } else if (const Zyl3DCurvedPipeRep *pipe = As<Zyl3DCurvedPipeRep>(&rep)) {
        if (pipe->GetGPCount() > 0) ReadPrimitive(pipe->GetGP(0), colour, false, mesh);
    }
}
