/*
 * Walks a VRML97 node tree depth first and fills the mapping service's current bag with what it
 * finds. ConvertNodes guards each node and passes it to ConvertNode, which picks a path by type;
 * groups and inlines come back to ConvertNodes for their children, while shapes hand geometry and
 * appearance to the geometry converters. Matrices and bag nesting live in the mapping service, so
 * a group opens its bag before its children convert and closes it after. `_alone`, the import
 * folder and the resolver in force are saved on the way down and put back on the way up.
 */
#include "Vrml97SceneConversion.h"

#include "QvGroup.h"
#include "QvGroupConversion.h"
#include "QvImportFindings.h"
#include "QvInlineResolver.h"
#include "QvLightRecording.h"
#include "QvMessageSink.h"
#include "QvTraversalState.h"
#include "Vrml97Appearance.h"
#include "Vrml97Fields.h"
#include "Vrml97Geometry.h"
#include "Vrml97InlineFiles.h"
#include "Zyl3DBagRep.h"
#include "ZylVisMapping.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace {

using namespace Vrml97Fields;

ZylMathVectorf Vector(const std::array<float, 3> &v) { return ZylMathVectorf(v[0], v[1], v[2]); }

// The counter-clockwise rotation by `angle` about `axis`, as the platform's
// rotation matrix (left-hand sense: the vector is negated). A zero axis
// gives no rotation.
Zyl4x4Matrix RotationMatrix(const std::array<float, 4> &rotation, float sense) {
    // The vector's direction is the axis and its length the angle: 1.5 about Z with sense 1 gives
    // (0, 0, -1.5). Sense -1 gives the inverse rotation, which PlaceTransform needs to undo the
    // scale orientation.
    const ZylMathDirectionf direction(ZylMathVectorf(rotation[0], rotation[1], rotation[2]));
    return Zyl4x4Matrix((-sense * rotation[3]) * direction, ZylMathPointf());
}

// Transform's composite T(t) T(c) R(r) R(so) S(s) R(-so) T(-c), put in front
// of the matrix in force (row vectors: the last factor meets a point first).
void PlaceTransform(const Vrml97Node &node, Zyl4x4Matrix &matrix) {
    const std::array<float, 3> c = Floats<3>(node, "center", {0, 0, 0});
    const std::array<float, 4> r = Floats<4>(node, "rotation", {0, 0, 1, 0});
    const std::array<float, 4> so = Floats<4>(node, "scaleOrientation", {0, 0, 1, 0});
    const std::array<float, 3> s = Floats<3>(node, "scale", {1, 1, 1});
    matrix = Zyl4x4Matrix(Vector(Floats<3>(node, "translation", {0, 0, 0}))) * matrix;
    matrix = Zyl4x4Matrix(Vector(c)) * matrix;
    matrix = RotationMatrix(r, 1.0f) * matrix;
    matrix = RotationMatrix(so, 1.0f) * matrix;
    ZylMathVectorf a1, a2, a3;
    ZylMathPointf origin;
    matrix.GetComponents(a1, a2, a3, origin);
    // Scaling the three axis images and leaving the origin alone equals putting S(s) in front of
    // the matrix, so no scale matrix has to be built.
    matrix.SetComponents(s[0] * a1, s[1] * a2, s[2] * a3, origin);
    matrix = RotationMatrix(so, -1.0f) * matrix;
    // With center (1, 0, 0), scale 2 and no rotation, the point (2, 0, 0) goes to (1, 0, 0), then
    // (2, 0, 0), then (3, 0, 0), while the centre itself stays where it is.
    matrix = Zyl4x4Matrix(-Vector(c)) * matrix;
}

// The node types that group their "children".
bool IsPlainGroup(const std::string &type) {
    return type == "Group" || type == "Billboard" || type == "Collision" || type == "Anchor";
}

// The folder of a file, for the relative texture names met while it converts.
std::string FolderOf(const std::string &path) {
    return std::filesystem::path(path).parent_path().string();
}

}  // namespace

Vrml97SceneConversion::Vrml97SceneConversion(QvTraversalState &state, Vrml97InlineFiles *inlines,
                                             std::map<std::string, long> &skipped)
    : _state(state), _inlines(inlines), _skipped(skipped) {}

// Defined here, where QvInlineResolver is a complete type; the header only declares it, and
// destroying the unique_ptrs needs the full class.
Vrml97SceneConversion::~Vrml97SceneConversion() = default;

void Vrml97SceneConversion::Convert(const Vrml97Scene &scene) { ConvertNodes(scene.roots); }

void Vrml97SceneConversion::ConvertOwned(Vrml97Scene &scene) {
    // The start value holds for the roots; ConvertNodes narrows it node by node. It is cleared
    // afterwards so that a later Convert releases no lists.
    _alone = true;
    ConvertNodes(scene.roots);
    _alone = false;
}

void Vrml97SceneConversion::ConvertNodes(const std::vector<Vrml97NodeRef> &nodes) {
    const bool outerAlone = _alone;
    for (const Vrml97NodeRef &node : nodes) {
        if (_state.budget.Exceeded()) break;
        if (!node) continue;
        // Each sibling is judged from the parent's value, not from the previous sibling's. A count
        // of 1 means that only the list being walked holds the node; a node used twice counts
        // more, so it and the nodes below it keep their lists.
        _alone = outerAlone && node.use_count() == 1;
        _state.budget.NameNext(node->defName);
        ConvertNode(*node);
    }
    _alone = outerAlone;
}

void Vrml97SceneConversion::ConvertNode(const Vrml97Node &node) {
    if (!_state.mapping) return;
    // Tested before the count goes up, so the early return leaves `_depth` balanced. Starting from
    // 0, 1000 nested nodes convert and the next one inside them is dropped; an outer depth of 10
    // leaves room for 990.
    if (_depth >= maxDepth) {
        if (!_warnedDepth) Vrml97Warn(node, "nodes nest too deeply (the deeper ones are left out)");
        _warnedDepth = true;
        return;
    }
    ++_depth;
    const std::string &type = node.type;
    if (type == "Transform")
        ConvertGroup(node, Nodes(node, "children"), PlaceTransform);
    else if (IsPlainGroup(type))
        ConvertGroup(node, Nodes(node, "children"), nullptr);
    else if (type == "Switch") {
        const std::vector<Vrml97NodeRef> &choices = Nodes(node, "choice");
        const int which = Int(node, "whichChoice", -1);
        // The sign is tested before the cast, since -1 as size_t would be huge. With 3 choices, 0
        // to 2 select a child and 3 selects nothing.
        if (which >= 0 && static_cast<size_t>(which) < choices.size()) {
            // The copied reference raises the node's use count, so nothing under a Switch counts
            // as held alone, and its face sets keep their lists. The one-element list for LOD
            // below does the same.
            const std::vector<Vrml97NodeRef> chosen{choices[static_cast<size_t>(which)]};
            ConvertGroup(node, chosen, nullptr);
        }
    } else if (type == "LOD") {
        const std::vector<Vrml97NodeRef> &levels = Nodes(node, "level");
        if (!levels.empty()) ConvertGroup(node, {levels.front()}, nullptr);
    } else if (type == "Shape")
        ConvertShape(node);
    else if (type == "Inline")
        ConvertInline(node);
    else {
        if (type == "Viewpoint") RecordViewpoint(node);
        if (type == "DirectionalLight" || type == "PointLight" || type == "SpotLight")
            RecordLight(node);
        Skip(type);
    }
    --_depth;
}

bool Vrml97SceneConversion::ReuseKeptBag(const Vrml97Node &node) {
    // Keyed by node address: the nodes have to stay alive as long as `_kept` is in use, or a new
    // node at an old address would get the wrong bag.
    const auto found = _kept.find(&node);
    if (found == _kept.end()) return false;
    ZylVisMapping &mapping = *_state.mapping;
    const Zyl4x4Matrix *current = mapping.GetCurrentMatrix();
    Zyl4x4Matrix move;
    const bool moved = current && *current != found->second.matrix;
    if (moved) {
        Zyl4x4Matrix inverse;
        if (!found->second.matrix.GetInverse(inverse)) return false;
        // Undoes the placement already contained in the kept reps, then applies the one in force
        // here. Made under a shift of (5, 0, 0) and used under (8, 0, 0), the bag moves by (3, 0,
        // 0).
        move = inverse * *current;
    }
    Zyl3DBagRep *bag = _state.budget.PushBag(mapping);
    if (bag && moved) bag->SetMatrix(move);
    found->second.bag->AddRef();
    _state.budget.AddChild(mapping, found->second.bag);
    mapping.PopBag();
    return true;
}

void Vrml97SceneConversion::ConvertGroup(const Vrml97Node &node,
                                         const std::vector<Vrml97NodeRef> &children,
                                         void (*place)(const Vrml97Node &, Zyl4x4Matrix &)) {
    if (ReuseKeptBag(node)) return;
    if (children.empty()) return;
    ZylVisMapping &mapping = *_state.mapping;
    const Zyl4x4Matrix *outside = mapping.GetCurrentMatrix();
    // Copied before the push, which changes the service's matrices; ReuseKeptBag later measures
    // the move from this value.
    KeptBag kept{nullptr, outside ? *outside : Zyl4x4Matrix()};
    kept.bag = _state.budget.PushBag(mapping);
    if (!kept.bag) return;
    // Edits the service's own matrix inside the new bag, so that the children converted next pick
    // up the placement.
    if (place)
        if (Zyl4x4Matrix *inside = mapping.GetCurrentMatrix()) place(node, *inside);
    ConvertNodes(children);
    mapping.PopBag();
    // A singular placement cannot be moved elsewhere: such a node converts anew.
    Zyl4x4Matrix inverse;
    if (kept.matrix.GetInverse(inverse)) _kept.emplace(&node, kept);
}

void Vrml97SceneConversion::ConvertShape(const Vrml97Node &shape) {
    const std::vector<Vrml97NodeRef> &geometries = Nodes(shape, "geometry");
    if (geometries.empty() || !geometries[0]) return;
    // Has to stay a reference: a copy would raise the use count tested below, and no face set
    // would be released early.
    const Vrml97NodeRef &geometry = geometries[0];
    // An unnamed shape's rep takes its geometry's name.
    if (shape.defName.empty()) _state.budget.NameNext(geometry->defName);
    const Vrml97Look look = Vrml97Look::Of(ChildOfType(shape, "appearance", "Appearance"));
    if (_alone && geometry.use_count() == 1 && geometry->type == "IndexedFaceSet")
        // Held by this shape alone, which is converted once: the reader
        // made the node as a mutable one.
        Vrml97ConvertIndexedFaceSetOnce(const_cast<Vrml97Node &>(*geometry), look, _state);
    else if (!Vrml97ConvertGeometry(*geometry, look, _state))
        Skip(geometry->type);
}

void Vrml97SceneConversion::ConvertInline(const Vrml97Node &node) {
    if (!_inlines || _state.budget.Exceeded()) return;
    // An inlined file's scene may be converted again where the file is
    // inlined once more: its lists stay.
    const bool outerAlone = _alone;
    _alone = false;
    ConvertInlinedFile(node);
    _alone = outerAlone;
}

void Vrml97SceneConversion::ConvertInlinedFile(const Vrml97Node &node) {
    Vrml97InlineFiles::Entered file;
    // Enter and Leave go in pairs; when Enter refuses, there is nothing to leave and the import
    // folder is still untouched.
    if (!_inlines->Enter(node, file)) return;
    std::string outerFolder = std::move(_state.importFolder);
    _state.importFolder = FolderOf(file.path);
    if (file.scene) {
        // The file's nodes, placed where the Inline stands, under one bag.
        const std::vector<Vrml97NodeRef> &roots = file.scene->roots;
        if (!roots.empty() && _state.budget.PushBag(*_state.mapping)) {
            ConvertNodes(roots);
            _state.mapping->PopBag();
        }
        for (const auto &[type, count] : file.scene->skipped) _skipped[type] += count;
    } else if (auto *group = dynamic_cast<QvGroup *>(file.tree)) {
        // A VRML 1.0 file converts as the VRML 1.0 import converts it, its
        // own inlines resolved from where it lies.
        QvInlineResolver *outerResolver = _state.inlines;
        // The files on the way here (without this one) go ahead of its chain.
        const std::vector<QvInlineLink> &links = _inlines->Links();
        const std::vector<QvInlineLink> outer(links.begin(), links.end() - 1);
        auto resolver = std::make_unique<QvInlineResolver>(file.path, file.tree, *_state.files,
                                                           _state.messages, outer, _depth);
        _state.inlines = resolver.get();
        QvConvertGroup(*group, &_state, true, true);
        _state.inlines = outerResolver;
        for (const std::string &path : resolver->inlinedFilePaths()) _vrml1Inlined.push_back(path);
        _vrml1Resolvers.push_back(std::move(resolver));
    }
    _state.importFolder = std::move(outerFolder);
    _inlines->Leave();
}

void Vrml97SceneConversion::RecordLight(const Vrml97Node &node) {
    ZylVrmlLight light;
    // ConvertNode calls this for three types only, so what is neither directional nor point is a
    // spot. Fields the node lacks, such as the location of a DirectionalLight, take the defaults
    // below.
    light.kind = node.type == "DirectionalLight" ? ZylVrmlLight::Kind::Directional
                 : node.type == "PointLight"     ? ZylVrmlLight::Kind::Point
                                                 : ZylVrmlLight::Kind::Spot;
    light.name = node.defName;
    light.on = Bool(node, "on", true);
    const std::array<float, 3> color = Floats<3>(node, "color", {1, 1, 1});
    std::copy(color.begin(), color.end(), light.color);
    light.intensity = Float(node, "intensity", 1.0f);
    const std::array<float, 3> location = Floats<3>(node, "location", {0, 0, 0});
    std::copy(location.begin(), location.end(), light.location);
    const std::array<float, 3> direction = Floats<3>(node, "direction", {0, 0, -1});
    std::copy(direction.begin(), direction.end(), light.direction);
    // Angles are in radians; the defaults are 45 and 90 degrees.
    light.cutOffAngle = Float(node, "cutOffAngle", 0.785398f);
    light.beamWidth = Float(node, "beamWidth", 1.570796f);
    QvRecordLight(_state, std::move(light));
}

void Vrml97SceneConversion::RecordViewpoint(const Vrml97Node &viewpoint) {
    QvImportFindings *findings = _state.findings;
    if (!findings || findings->hasCamera) return;
    ZylVrmlCamera &camera = findings->camera;
    // Without a placement `hasCamera` stays false, so a later Viewpoint gets its chance.
    if (!QvScenePlacement(_state, camera.placement)) return;
    camera.perspective = true;
    const std::array<float, 3> position = Floats<3>(viewpoint, "position", {0, 0, 10});
    const std::array<float, 4> orientation = Floats<4>(viewpoint, "orientation", {0, 0, 1, 0});
    std::copy(position.begin(), position.end(), camera.position);
    std::copy(orientation.begin(), orientation.begin() + 3, camera.axis);
    camera.angle = orientation[3];
    camera.size = Float(viewpoint, "fieldOfView", 0.785398f);
    findings->hasCamera = true;
}
