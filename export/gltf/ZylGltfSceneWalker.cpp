#include "ZylGltfSceneWalker.h"

#include <tiny_gltf.h>

#include "Zyl3DBagRep.h"
#include "Zyl3DCurveRep.h"
#include "Zyl3DCurvedPipeGP.h"
#include "Zyl3DCustomRep.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylGltfMeshBuilder.h"
#include "ZylGltfPlacement.h"
#include "ZylGltfSolids.h"
#include "ZylGltfWireReader.h"
#include "ZylMetaClass.h"
#include "ZylSurfacicRep.h"

namespace {

template <class T>
T *As(ZylBaseUnknown *object) {
    return object != nullptr && object->GetMetaObject() != nullptr &&
                   object->GetMetaObject()->IsAKindOf(T::MetaObject())
               ? static_cast<T *>(object)
               : nullptr;
}

constexpr uint32_t kImposesColour = ZylRep::InheritColorFlag | ZylRep::LockedColorFlag;

bool IsHidden(const ZylRep &rep) { return rep.GetGraphicAttributeSet().IsNoShow() != 0; }

bool IsWireLeaf(ZylRep *rep) { return As<Zyl3DLineRep>(rep) || As<Zyl3DPointRep>(rep); }

std::vector<double> Copy(const std::array<double, 3> &v) { return {v.begin(), v.end()}; }
std::vector<double> Copy(const std::array<double, 4> &v) { return {v.begin(), v.end()}; }

}  // namespace

ZylGltfSceneWalker::ZylGltfSceneWalker(tinygltf::Model &model, const ZylColorMap &colorMap)
    : model_(model), colorMap_(colorMap), buffers_(model), materials_(model),
      textures_(model, buffers_) {}

int ZylGltfSceneWalker::NewNode() {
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

ZylGltfSceneWalker::MeshKey ZylGltfSceneWalker::KeyOf(const void *owner, const Imposed &imposed) {
    return MeshKey{owner, imposed.has_value(), imposed ? imposed->GetFlags() : 0u,
                   imposed ? imposed->GetColorWord() : 0u};
}

int ZylGltfSceneWalker::Material(const ZylGraphicAttributeSet &colour, bool doubleSided, bool unlit,
                                 int texture) {
    ZylGltfLook look = ZylGltfLookOf(colour, colorMap_);
    look.doubleSided = doubleSided;
    look.unlit = unlit;
    look.texture = texture;
    return materials_.Get(look);
}

void ZylGltfSceneWalker::Walk(ZylRep *rep, const Imposed &imposed, std::vector<int> &nodes) {
    if (rep == nullptr) return;
    if (Zyl3DLodRep *lod = As<Zyl3DLodRep>(rep)) {
        if (lod->GetLevelCount() > 0) Walk(lod->GetLevel(0), imposed, nodes);
        return;
    }
    if (ZylLumRep *lum = As<ZylLumRep>(rep)) lum->PrepareForWalk();
    if (Zyl3DBagRep *bag = As<Zyl3DBagRep>(rep)) {
        WalkBag(bag, imposed, nodes);
        return;
    }
    if (IsHidden(*rep)) return;
    const int mesh = RepMesh(rep, imposed);
    if (mesh < 0) return;
    const int node = NewNode();
    model_.nodes[node].mesh = mesh;
    nodes.push_back(node);
}

void ZylGltfSceneWalker::WalkBag(Zyl3DBagRep *bag, const Imposed &imposed,
                                 std::vector<int> &nodes) {
    if (IsHidden(*bag)) return;
    int inner = -1;
    const int outer = AddPlacedNode(ZylGltfPlace(bag->GetMatrix()), inner);

    Imposed below = imposed;
    if (!below && (bag->GetRepFlags() & kImposesColour) != 0) below = bag->GetGraphicAttributeSet();

    // The bag's line and point reps share one mesh, made the first time the bag is met.
    const MeshKey wireKey = KeyOf(bag, below);
    const auto known = meshes_.find(wireKey);
    ZylGltfMeshBuilder wire;
    std::vector<int> children;
    for (int i = 0; i < bag->GetChildCount(); ++i) {
        ZylRep *child = bag->GetChild(i);
        if (child == nullptr) break;
        if (IsWireLeaf(child)) {
            if (known == meshes_.end() && !IsHidden(*child)) ReadRep(child, below, wire);
            continue;
        }
        Walk(child, below, children);
    }
    const int wireMesh =
        known != meshes_.end() ? known->second : wire.Write(model_, buffers_, "lines and points");
    if (known == meshes_.end()) meshes_.emplace(wireKey, wireMesh);

    // A bag that draws nothing gets no node (the nodes made for it are the
    // last ones: its children made none).
    if (wireMesh < 0 && children.empty()) {
        model_.nodes.resize(outer);
        return;
    }
    tinygltf::Node &node = model_.nodes[inner];
    if (wireMesh >= 0) node.mesh = wireMesh;
    node.children.insert(node.children.end(), children.begin(), children.end());
    nodes.push_back(outer);
}

int ZylGltfSceneWalker::RepMesh(ZylRep *rep, const Imposed &imposed) {
    const MeshKey key = KeyOf(rep, imposed);
    const auto known = meshes_.find(key);
    if (known != meshes_.end()) return known->second;
    ZylGltfMeshBuilder mesh;
    ReadRep(rep, imposed, mesh);
    const int index = mesh.Write(model_, buffers_, rep->GetClassName());
    meshes_.emplace(key, index);
    return index;
}

void ZylGltfSceneWalker::ReadPrimitive(ZylGraphicPrimitive *gp,
                                       const ZylGraphicAttributeSet &colour, bool doubleSided,
                                       ZylGltfMeshBuilder &mesh) {
    if (gp == nullptr || As<Zyl3DEdgeGP>(gp)) return;
    if (Zyl3DBoundingGP *face = As<Zyl3DBoundingGP>(gp)) {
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

void ZylGltfSceneWalker::ReadRep(ZylRep *rep, const Imposed &imposed, ZylGltfMeshBuilder &mesh) {
    const ZylGraphicAttributeSet own = rep->GetGraphicAttributeSet();
    const ZylGraphicAttributeSet colour = imposed ? *imposed : own;
    const bool drawsSurface = As<ZylSurfacicRep>(rep) || As<Zyl3DCylinderRep>(rep) ||
                              As<Zyl3DSimpleConeRep>(rep) || As<Zyl3DSimpleSphereRep>(rep);
    const int texture = drawsSurface ? textures_.Get(rep->GetGraphicMaterial()) : -1;
    mesh.SetTextureMapping(texture >= 0);

    if (ZylSurfacicRep *surface = As<ZylSurfacicRep>(rep)) {
        Imposed faces = imposed;
        if (!faces && (rep->GetRepFlags() & kImposesColour) != 0) faces = own;
        // As the VRML export: the first face's shape type tells whether the
        // whole rep is a closed solid.
        const bool solid =
            surface->GetFaceCount() > 0 && surface->GetFaceAttributeSet(0).GetShapeType() == 3;
        int previous = -1;
        surfaces_.Read(
            *surface,
            [&](int i) {
                const ZylGraphicAttributeSet face =
                    faces ? *faces : surface->GetFaceAttributeSet(i);
                // A face marked not to show keeps the colour in effect, as in the
                // VRML file: the face before it, or the rep's.
                if (!faces && face.IsNoShow())
                    return previous >= 0 ? previous : Material(own, !solid, false, texture);
                previous = Material(face, !solid, false, texture);
                return previous;
            },
            mesh);
    } else if (Zyl3DCylinderRep *cylinder = As<Zyl3DCylinderRep>(rep)) {
        ZylGltfAddCylinder(*cylinder, Material(colour, false, false, texture), mesh);
    } else if (Zyl3DSimpleConeRep *cone = As<Zyl3DSimpleConeRep>(rep)) {
        ZylGltfAddCone(*cone, Material(colour, false, false, texture), mesh);
    } else if (Zyl3DSimpleSphereRep *sphere = As<Zyl3DSimpleSphereRep>(rep)) {
        ZylGltfAddSphere(*sphere, Material(colour, false, false, texture), mesh);
    } else if (Zyl3DLineRep *line = As<Zyl3DLineRep>(rep)) {
        ReadPrimitive(line->GetGP(), colour, false, mesh);
    } else if (Zyl3DPointRep *point = As<Zyl3DPointRep>(rep)) {
        ReadPrimitive(point->GetGP(), colour, false, mesh);
    } else if (Zyl3DCustomRep *custom = As<Zyl3DCustomRep>(rep)) {
        Imposed all = imposed;
        if (!all && (rep->GetRepFlags() & kImposesColour) != 0) all = own;
        for (int i = 0; i < custom->GetGPCount(); ++i)
            ReadPrimitive(custom->GetGP(i), all ? *all : custom->GetGPAttributeSet(i), true, mesh);
    } else if (Zyl3DCurveRep *curve = As<Zyl3DCurveRep>(rep)) {
        if (curve->GetGPCount() > 0) ReadPrimitive(curve->GetGP(0), colour, false, mesh);
    } else if (Zyl3DCurvedPipeRep *pipe = As<Zyl3DCurvedPipeRep>(rep)) {
        if (pipe->GetGPCount() > 0) ReadPrimitive(pipe->GetGP(0), colour, false, mesh);
    }
}
