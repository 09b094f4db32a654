/*
 * Turns a rep tree into meshes, textures and placed appearances. Gather measures the tree against
 * its two limits, then walks it once with a new builder. For each placed rep the visitor asks
 * MeshOf for a mesh index and records an appearance with the place's matrix and imposed colour.
 * MeshOf and TextureOf remember their answers, so a rep or picture met again costs a lookup and
 * adds no geometry or pixels. Everything collects in the builder's own scene, which is moved to
 * the caller only at the end, so a refusal leaves the caller's scene as it was.
 */
#include "ZylRenderSceneBuilder.h"

#include "Zyl3DBagRep.h"
#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DLineRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylDrawnColor.h"
#include "ZylGraphicMaterial.h"
#include "ZylRenderSolids.h"
#include "ZylRenderTexturing.h"
#include "ZylRepWalk.h"
#include "ZylSceneSummary.h"
#include "ZylSurfacicRep.h"
#include "ZylTexturePixelImage.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Determinant of the upper left 3x3 part, worked in double to limit rounding; the translation has
// no say in it. A mirror in x (m[0] = -1, otherwise identity) gives -1.
double LinearDeterminant(const float m[16]) {
    return static_cast<double>(m[0]) *
               (static_cast<double>(m[5]) * m[10] - static_cast<double>(m[6]) * m[9]) -
           static_cast<double>(m[1]) *
               (static_cast<double>(m[4]) * m[10] - static_cast<double>(m[6]) * m[8]) +
           static_cast<double>(m[2]) *
               (static_cast<double>(m[4]) * m[9] - static_cast<double>(m[5]) * m[8]);
}

bool Finite(const ZylMathPointf &p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// One face's tessellation as GetReadOnly gives it; handed back on destruction.
class FaceData {
public:
    // Each GetReadOnly here is paired with the Clear in the destructor, on the same fields. Only a
    // reference to the face is kept, so the face must outlive this object.
    explicit FaceData(const Zyl3DFaceGP &face) : _face(face) {
        face.GetReadOnly(&_flags, &vertices, &vertexFloats, &normals, &normalFloats, &triangles,
                         &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount,
                         &fanLengths);
    }
    ~FaceData() {
        _face.Clear(&_flags, &vertices, &vertexFloats, &normals, &normalFloats, &triangles,
                    &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount,
                    &fanLengths);
    }
    // A copy would hand the same arrays back twice.
    FaceData(const FaceData &) = delete;
    FaceData &operator=(const FaceData &) = delete;

    // Calls f(a, b, c) with the vertex numbers of every triangle, in the
    // orientation of the face: strips alternate, fans turn about their first vertex.
    template <class F>
    void ForEachTriangle(F &&f) const {
        // The index arrays hold float offsets into the vertex array, not vertex numbers: an entry
        // of 12 is vertex 4, hence the divisions by 3 throughout.
        for (int t = 0; t < triangleCount; ++t)
            f(triangles[3 * t] / 3, triangles[3 * t + 1] / 3, triangles[3 * t + 2] / 3);
        long at = 0;
        // Strips lie end to end in one array, and `at` is where the current one starts. A strip
        // shorter than 3 yields no triangle but still moves `at` on.
        for (int s = 0; s < stripCount; ++s) {
            const int n = stripLengths[s];
            for (int i = 0; i + 2 < n; ++i) {
                const int a = strips[at + i] / 3, b = strips[at + i + 1] / 3,
                          c = strips[at + i + 2] / 3;
                // Every second triangle of a strip runs the other way round, so its first two
                // corners are swapped back. Vertices 0 to 4 give (0,1,2), (2,1,3), (2,3,4).
                if (i % 2 == 0)
                    f(a, b, c);
                else
                    f(b, a, c);
            }
            at += n;
        }
        // Fans have an array of their own, so the position starts again from 0. A fan of vertices
        // 0 to 4 gives (0,1,2), (0,2,3), (0,3,4).
        at = 0;
        for (int s = 0; s < fanCount; ++s) {
            const int n = fanLengths[s];
            for (int i = 1; i + 1 < n; ++i) f(fans[at] / 3, fans[at + i] / 3, fans[at + i + 1] / 3);
            at += n;
        }
    }

    const float *vertices = nullptr, *normals = nullptr;
    // These count floats, not vertices: 12 vertex floats are 4 vertices. Normals present with a
    // float count of 0 mean one normal for the whole face.
    int vertexFloats = 0, normalFloats = 0;
    const int *triangles = nullptr, *strips = nullptr, *stripLengths = nullptr, *fans = nullptr,
              *fanLengths = nullptr;
    int triangleCount = 0, stripCount = 0, fanCount = 0;

private:
    const Zyl3DFaceGP &_face;
    int _flags = 0;
};

using ColorKey = std::tuple<float, float, float, float, bool>;
// Colours are compared exactly, so the slightest difference in a component, or in the blended flag
// alone, leads to a separate batch.
ColorKey KeyOf(const ZylRenderColor &c) { return {c.red, c.green, c.blue, c.alpha, c.blended}; }

}  // namespace

ZylRenderSceneBuilder::Outcome
ZylRenderSceneBuilder::Gather(const ZylRep *root, long long maxDrawn, ZylRenderScene &scene,
                              long long walkBudget, long long *leftOut, bool alphaIsOpacity) {
    // The limit itself is still accepted; only a tree above it is refused, before any geometry is
    // built.
    if (ZylMeasureDrawn(root).Drawn() > maxDrawn) return Outcome::TooManyDrawn;
    // Framed on the box that `zylvrml info` reports for the same tree.
    ZylSceneSummary summary;
    if (!ZylSummarizeSceneBox(root, summary, walkBudget)) return Outcome::TooLargeToWalk;
    // One builder serves one call: its caches are keyed by addresses in this tree and hold indices
    // into this scene, so they would be wrong for another.
    ZylRenderSceneBuilder builder;
    // Must be set before the walk, because colours are converted during the visits.
    builder._alphaIsOpacity = alphaIsOpacity;
    ZylWalkRepTree(root, builder._visitor);
    // An empty summary passes null, which leaves the scene with an empty box instead of one made
    // from meaningless bounds.
    builder._scene.SetBox(summary.empty ? nullptr : summary.bbox);
    if (leftOut) *leftOut = summary.nonFinite;
    scene = std::move(builder._scene);
    return Outcome::Gathered;
}

// Called once per place, so a rep held by two bags gets two appearances with the same mesh index.
// Bags have no mesh of their own, and reps that draw nothing leave no appearance.
bool ZylRenderSceneBuilder::Visitor::VisitPlaced(const ZylRep &rep, const ZylDrawnPlace &place) {
    if (rep.IsAKindOf(Zyl3DBagRep::MetaObject())) return true;
    const int mesh = _builder.MeshOf(rep);
    if (mesh < 0) return true;
    ZylRenderAppearance appearance;
    appearance.mesh = mesh;
    std::copy(place.world.GetCoefficients(), place.world.GetCoefficients() + 16, appearance.matrix);
    // A negative determinant means the placement reverses the winding of the triangles. The mesh
    // is shared between places, so this is noted on the appearance and not in the indices.
    appearance.mirrored = LinearDeterminant(appearance.matrix) < 0.0;
    appearance.colorImposed = place.imposed != nullptr;
    // The imposed colour also stays with the appearance: the same mesh may be painted by one bag
    // and keep its own colours under another.
    if (place.imposed)
        appearance.imposedColor =
            ZylDrawnColorOf(*place.imposed, _builder._colorMap, _builder._alphaIsOpacity);
    _builder._scene.appearances.push_back(appearance);
    return true;
}

int ZylRenderSceneBuilder::MeshOf(const ZylRep &rep) {
    // A stored -1 counts as known too, so a rep that draws nothing is examined only once.
    const auto known = _meshOfRep.find(&rep);
    if (known != _meshOfRep.end()) return known->second;
    ZylRenderMesh mesh;
    bool drawable = true;
    // Surfacic, line and point reps always get a mesh, even one left empty for want of data. Only
    // BuildSolid can turn a rep down, and it does so for kinds it does not know.
    if (rep.IsAKindOf(ZylSurfacicRep::MetaObject()))
        BuildSurfacic(static_cast<const ZylSurfacicRep &>(rep), mesh);
    else if (rep.IsAKindOf(Zyl3DLineRep::MetaObject()) ||
             rep.IsAKindOf(Zyl3DPointRep::MetaObject()))
        BuildWire(rep, mesh);
    else
        drawable = BuildSolid(rep, mesh);
    int index = -1;
    if (drawable) {
        // Texturing follows the geometry because the coordinates are computed from the batches'
        // vertices. MapByBox covers every batch first; MapByRep then replaces the coordinates
        // where the rep brings its own.
        if (const ZylGraphicMaterial *material = rep.GetGraphicMaterial()) {
            const int texture = TextureOf(*material);
            if (texture >= 0) {
                ZylRenderTexturing::MapByBox(mesh, texture);
                if (rep.IsAKindOf(ZylSurfacicRep::MetaObject()))
                    ZylRenderTexturing::MapByRep(mesh, static_cast<const ZylSurfacicRep &>(rep));
            }
        }
        // The index is taken before the push, so it names the slot the mesh is about to fill.
        index = static_cast<int>(_scene.meshes.size());
        _scene.meshes.push_back(std::move(mesh));
    }
    _meshOfRep.emplace(&rep, index);
    return index;
}

// Wrapping is part of the key because it is stored in the scene texture: one picture used both
// repeated and clamped becomes two textures. A failed conversion is remembered as -1 and not tried
// again.
int ZylRenderSceneBuilder::TextureOf(const ZylGraphicMaterial &material) {
    const ZylTexturePixelImage *image = material.GetTextureImage();
    const auto key =
        std::make_tuple(image ? image->GetPixelImage() : nullptr, material.GetTextureWrapping(0),
                        material.GetTextureWrapping(1));
    const auto known = _textureOfPicture.find(key);
    if (known != _textureOfPicture.end()) return known->second;
    ZylRenderTexture texture;
    int index = -1;
    if (ZylRenderTexturing::Convert(material, texture)) {
        index = static_cast<int>(_scene.textures.size());
        _scene.textures.push_back(std::move(texture));
    }
    _textureOfPicture.emplace(key, index);
    return index;
}

void ZylRenderSceneBuilder::BuildSurfacic(const ZylSurfacicRep &rep, ZylRenderMesh &mesh) {
    // Faces of one colour on one vertex array with per-vertex normals share
    // a batch that indexes the array; other faces (one normal for the face,
    // or none) are copied out as separate triangles, one batch per colour.
    std::map<std::tuple<const float *, const float *, ColorKey>, size_t> indexed;
    // Both maps hold positions in mesh.batches, not pointers, since the vector may move its
    // batches as it grows.
    std::map<ColorKey, size_t> copied;

    // A closed solid (shape type 3 on every face) is seen from outside only.
    bool closed = rep.GetFaceCount() > 0;
    // The colours of the rep's own faces; one it imposes comes with each appearance.
    ZylDrawnFaceColors faceColors(rep, nullptr);
    for (int i = 0; i < rep.GetFaceCount(); ++i) {
        const Zyl3DFaceGP *face = rep.GetFace(i);
        // Tested before the face can be skipped, so a face without triangles still has a say in
        // whether the rep is closed.
        closed = closed && rep.GetFaceAttributeSet(i).GetShapeType() == 3;
        if (!face || face->CountTriangles() == 0) continue;
        const ZylRenderColor color = ZylDrawnColorOf(faceColors.Of(i), _colorMap, _alphaIsOpacity);
        const FaceData data(*face);
        if (!data.vertices) continue;
        const int vertexCount = data.vertexFloats / 3;
        const float *v = data.vertices;

        if (data.normals && data.normalFloats > 0) {
            // Two red faces on one vertex array share a batch; a blue face on that array gets a
            // second batch pointing at the same vertices and normals.
            const auto key = std::make_tuple(data.vertices, data.normals, KeyOf(color));
            auto found = indexed.find(key);
            if (found == indexed.end()) {
                found = indexed.emplace(key, mesh.batches.size()).first;
                mesh.batches.emplace_back();
                mesh.batches.back().color = color;
                mesh.batches.back().UseExternal(data.vertices, vertexCount, data.normals);
            }
            std::vector<unsigned int> &out = mesh.batches[found->second].indices;
            // Room for the face's triangles in one step (a large face would
            // otherwise pass through several copies of its indices), growing
            // by doubling still when many faces share the batch.
            const size_t needed = out.size() + 3 * size_t(face->CountTriangles());
            // With 300 indices at a capacity of 300, a face of 10 triangles needs 330 and the
            // reserve is 600. Reserving exactly 330 would copy the whole array again for each
            // further face.
            if (needed > out.capacity()) out.reserve(std::max(needed, 2 * out.capacity()));
            data.ForEachTriangle([&](int a, int b, int c) {
                out.push_back(static_cast<unsigned int>(a));
                out.push_back(static_cast<unsigned int>(b));
                out.push_back(static_cast<unsigned int>(c));
            });
            continue;
        }

        auto found = copied.find(KeyOf(color));
        if (found == copied.end()) {
            found = copied.emplace(KeyOf(color), mesh.batches.size()).first;
            mesh.batches.emplace_back();
            mesh.batches.back().color = color;
        }
        ZylRenderBatch &batch = mesh.batches[found->second];
        std::vector<float> &positions = batch.OwnVertices();
        std::vector<float> &normals = batch.OwnNormals();
        // Here each triangle gets three vertices of its own, so neighbours never share a normal:
        // two triangles append 6 vertices and 6 indices.
        data.ForEachTriangle([&](int a, int b, int c) {
            const int corner[3] = {a, b, c};
            ZylMathVectorf n;
            if (data.normals) {
                n = ZylMathVectorf(data.normals);
            } else {
                // Without normals the triangle's winding decides: corners (0,0,0), (1,0,0),
                // (0,1,0) give (0,0,1).
                const ZylMathPointf pa(v + 3 * a), pb(v + 3 * b), pc(v + 3 * c);
                n = (pb - pa).Cross(pc - pa);
                n.Normalize();
            }
            for (int k : corner) {
                // The index is read before the corner is appended, so it is the number that corner
                // receives.
                batch.indices.push_back(static_cast<unsigned int>(positions.size() / 3));
                positions.insert(positions.end(), v + 3 * k, v + 3 * k + 3);
                normals.insert(normals.end(), {n.x, n.y, n.z});
            }
        });
    }
    // One face of another shape type makes the whole mesh two-sided, as does a rep without faces.
    mesh.twoSided = !closed;
}

// Handles line and point reps only; MeshOf checks the kind, and anything not a line is cast to a
// point rep below. Returning early leaves the mesh empty.
void ZylRenderSceneBuilder::BuildWire(const ZylRep &rep, ZylRenderMesh &mesh) {
    const ZylRenderColor color =
        ZylDrawnColorOf(rep.GetGraphicAttributeSet(), _colorMap, _alphaIsOpacity);
    if (rep.IsAKindOf(Zyl3DLineRep::MetaObject())) {
        const Zyl3DLineGP *gp = static_cast<const Zyl3DLineRep &>(rep).GetGP();
        if (!gp || !gp->GetPoints()) return;
        ZylRenderLines lines;
        const int type = gp->GetLineType();
        // Any type other than a polyline or a closed loop is read as separate segments.
        lines.kind = type == Zyl3DLineGP::Polyline     ? ZylRenderLines::Strip
                     : type == Zyl3DLineGP::ClosedLoop ? ZylRenderLines::Loop
                                                       : ZylRenderLines::Segments;
        lines.points.assign(gp->GetPoints(), gp->GetPoints() + 3 * gp->GetPointCount());
        // A segment takes two points, 6 floats. Five points are 15 floats, cut to 12, so the
        // unpaired last point is dropped.
        if (lines.kind == ZylRenderLines::Segments)
            lines.points.resize(lines.points.size() / 6 * 6);
        lines.color = color;
        mesh.lines.push_back(std::move(lines));
        return;
    }
    const Zyl3DMarkerGP *gp = static_cast<const Zyl3DPointRep &>(rep).GetGP();
    if (!gp) return;
    ZylRenderPoints points;
    // The rep holds either an array of points or a single one, and each form is read through its
    // own accessor.
    if (gp->GetSeveralPoints()) {
        if (gp->GetPoints())
            points.points.assign(gp->GetPoints(), gp->GetPoints() + 3 * gp->GetPointCount());
    } else {
        points.points.assign(gp->GetPoint(), gp->GetPoint() + 3);
    }
    points.color = color;
    mesh.points.push_back(std::move(points));
}

// Fills a local batch and adds it to the mesh only on success, so every false return leaves the
// mesh untouched and MeshOf records -1.
bool ZylRenderSceneBuilder::BuildSolid(const ZylRep &rep, ZylRenderMesh &mesh) {
    ZylRenderBatch batch;
    batch.color = ZylDrawnColorOf(rep.GetGraphicAttributeSet(), _colorMap, _alphaIsOpacity);
    if (rep.IsAKindOf(Zyl3DCylinderRep::MetaObject())) {
        const auto *cylinder = static_cast<const Zyl3DCylinderRep *>(&rep);
        ZylGraphicPrimitive *gp = cylinder->GetGPCount() > 0 ? cylinder->GetGP(0) : nullptr;
        if (!gp || !gp->IsAKindOf(Zyl3DCylinderGP::MetaObject())) return false;
        float axis[3], second[3], third[3], height, centre[3];
        static_cast<Zyl3DCylinderGP *>(gp)->Get(axis, second, third, height, centre);
        // The first radius is the bottom's and the last the top's; with a single radius both ends
        // agree and the result is a plain cylinder. Signs are dropped because a negative radius
        // would put vertices on the side opposite their normals.
        const int radii = cylinder->GetRadiusCount();
        const float bottomRadius = std::fabs(cylinder->GetRadius(0));
        const float topRadius = std::fabs(cylinder->GetRadius(radii > 0 ? radii - 1 : 0));
        const ZylMathVectorf a(axis);
        // The primitive gives the middle of the axis while AddFrustum starts at the bottom: height
        // 10 about the origin along +Y starts at (0,-5,0). A coordinate of the centre or axis that
        // is not finite also shows up in this point.
        const ZylMathPointf bottom = ZylMathPointf(centre) - a * (height * 0.5f);
        if (!Finite(bottom) || !std::isfinite(height)) return false;
        ZylRenderSolids::AddFrustum(batch, bottom, a, ZylMathVectorf(second), ZylMathVectorf(third),
                                    height, bottomRadius, topRadius);
    } else if (rep.IsAKindOf(Zyl3DSimpleConeRep::MetaObject())) {
        const auto *cone = static_cast<const Zyl3DSimpleConeRep *>(&rep);
        if (!Finite(cone->GetBottom()) || !Finite(cone->GetTop())) return false;
        ZylRenderSolids::AddCone(batch, cone->GetBottom(), cone->GetTop(),
                                 std::fabs(cone->GetRadius()));
    } else if (rep.IsAKindOf(Zyl3DSimpleSphereRep::MetaObject())) {
        const auto *sphere = static_cast<const Zyl3DSimpleSphereRep *>(&rep);
        if (!Finite(sphere->GetCenter())) return false;
        ZylRenderSolids::AddSphere(batch, sphere->GetCenter(), std::fabs(sphere->GetRadius()));
    } else {
        return false;
    }
    // A solid's triangles run counter-clockwise seen from outside and its
    // normals point outwards: one lit side is enough.
    mesh.twoSided = false;
    mesh.batches.push_back(std::move(batch));
    return true;
}
