/*
 * Builds the cylinder, cone and sphere meshes by sampling points around each shape. Each
 * ZylGltfAdd function first works out its frame in double precision, collects vertices with their
 * normals in a local Solid, then joins them into triangles by index. Solid turns each triangle to
 * agree with its normals, so the loops need not care about winding order. Only the last step,
 * AddTo, touches the target mesh, adding everything after the surface vertices already there.
 */
#include "ZylGltfSolids.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Zyl3DCylinderGP.h"
#include "Zyl3DCylinderRep.h"
#include "Zyl3DSimpleShapeRep.h"
#include "ZylGltfMeshBuilder.h"
#include "ZylMetaClass.h"
#include "ZylVector3.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using Vec = ZylVector3;

// A solid's vertices and triangles before they go into the mesh.
class Solid {
public:
    uint32_t Vertex(Vec position, Vec normal) {
        positions_.push_back(position);
        normals_.push_back(normal);
        return static_cast<uint32_t>(positions_.size() - 1);
    }
    // Adds the triangle turned so that it faces along its vertices' normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The cross product gives the facing of a, b, c, and the sum of the three normals stands
        // for the outer side. A negative dot product means the two disagree, so b and c are
        // swapped. A triangle without area gives 0 and keeps its order. The normals must therefore
        // be right before any triangle is added.
        const Vec n = ZylCross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        const Vec outward = normals_[a] + normals_[b] + normals_[c];
        if (ZylDot(n, outward) < 0)
            triangles_.insert(triangles_.end(), {a, c, b});
        else
            triangles_.insert(triangles_.end(), {a, b, c});
    }
    void AddTo(ZylGltfMeshBuilder &mesh, int material) const {
        // Read before the first vertex goes in, because the triangles count from this solid's own
        // vertex 0. With 100 vertices already in the mesh, triangle 0, 1, 2 becomes 100, 101, 102.
        const uint32_t base = mesh.SurfaceVertexCount();
        for (size_t i = 0; i < positions_.size(); ++i) {
            const float p[3] = {static_cast<float>(positions_[i].x),
                                static_cast<float>(positions_[i].y),
                                static_cast<float>(positions_[i].z)};
            const float n[3] = {static_cast<float>(normals_[i].x),
                                static_cast<float>(normals_[i].y),
                                static_cast<float>(normals_[i].z)};
            mesh.AddSurfaceVertex(p, n);
        }
        for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
            mesh.AddTriangle(material, base + triangles_[i], base + triangles_[i + 1],
                             base + triangles_[i + 2]);
    }

private:
    std::vector<Vec> positions_, normals_;
    std::vector<uint32_t> triangles_;
};

// A checked downcast: null for a null object or one of another class, while classes derived from T
// pass.
template <class T>
const T *As(const ZylBaseUnknown *object) {
    return object != nullptr && object->GetMetaObject()->IsAKindOf(T::MetaObject())
               ? static_cast<const T *>(object)
               : nullptr;
}

}  // namespace

bool ZylGltfAddCylinder(const Zyl3DCylinderRep &rep, int material, ZylGltfMeshBuilder &mesh) {
    const Zyl3DCylinderGP *gp = rep.GetGPCount() > 0 ? As<Zyl3DCylinderGP>(rep.GetGP(0)) : nullptr;
    // Leaves before anything is added, so the mesh is unchanged when false is returned.
    if (gp == nullptr) return false;
    float axis[3], second[3], third[3], height, centre[3];
    gp->Get(axis, second, third, height, centre);
    // From the bottom radius to the top one (the same for a straight cylinder).
    const int radii = rep.GetRadiusCount();
    // With radii 5 and 2 the bottom gets 5 and the top 2. A single radius serves both ends, and an
    // empty list makes both 0.
    const double bottomRadius = radii > 0 ? rep.GetRadius(0) : 0.0;
    const double topRadius = radii > 0 ? rep.GetRadius(radii - 1) : 0.0;

    // The VRML Cylinder's frame: x along the second direction, y along the
    // axis, z along the third, each scaled to unit length.
    Vec q = Vec::From(second), p = Vec::From(axis), r = Vec::From(third);
    ZylNormalize(q);
    ZylNormalize(p);
    ZylNormalize(r);
    const Vec c = Vec::From(centre);
    const double half = 0.5 * height;
    // Maps the cylinder's local coordinates to the rep's: y runs along the axis from -half to
    // half, with the centre at 0.
    auto place = [&](double x, double y, double z) { return c + x * q + y * p + z * r; };
    auto direction = [&](double x, double y, double z) {
        Vec v = x * q + y * p + z * r;
        ZylNormalize(v);
        return v;
    };

    Solid solid;
    const int n = ZylGltfCylinderSides;
    std::vector<uint32_t> sideBottom, sideTop, capBottom, capTop;
    for (int i = 0; i <= n; ++i) {
        // The modulo gives the last column exactly the angle of the first. Computing 2 pi instead
        // would leave a rounding difference in the sine and a hairline gap at the seam.
        const double angle = 2.0 * kPi * (i % n) / n;
        const double x = std::cos(angle), z = std::sin(angle);
        // The side's normal leans towards the narrower end.
        const Vec side = direction(height * x, bottomRadius - topRadius, height * z);
        // Each rim point is stored twice, once with the side's normal and once with the cap's.
        // Sharing one vertex would shade the edge as if it were rounded.
        const Vec bottom = place(bottomRadius * x, -half, bottomRadius * z);
        const Vec top = place(topRadius * x, half, topRadius * z);
        sideBottom.push_back(solid.Vertex(bottom, side));
        sideTop.push_back(solid.Vertex(top, side));
        capBottom.push_back(solid.Vertex(bottom, direction(0, -1, 0)));
        capTop.push_back(solid.Vertex(top, direction(0, 1, 0)));
    }
    const uint32_t bottomCentre = solid.Vertex(place(0, -half, 0), direction(0, -1, 0));
    const uint32_t topCentre = solid.Vertex(place(0, half, 0), direction(0, 1, 0));
    for (int i = 0; i < n; ++i) {
        solid.Triangle(sideBottom[i], sideBottom[i + 1], sideTop[i + 1]);
        solid.Triangle(sideBottom[i], sideTop[i + 1], sideTop[i]);
        solid.Triangle(bottomCentre, capBottom[i], capBottom[i + 1]);
        solid.Triangle(topCentre, capTop[i], capTop[i + 1]);
    }
    solid.AddTo(mesh, material);
    return true;
}

bool ZylGltfAddCone(const Zyl3DSimpleConeRep &rep, int material, ZylGltfMeshBuilder &mesh) {
    const ZylMathPointf &bottom = rep.GetBottom(), &top = rep.GetTop();
    const Vec b{bottom.x, bottom.y, bottom.z}, t{top.x, top.y, top.z};
    Vec a = t - b;
    const double height = std::sqrt(ZylDot(a, a));
    // When top and bottom coincide there is no direction to normalize, so z is taken as the axis
    // to keep the frame defined.
    if (!ZylNormalize(a)) a = {0, 0, 1};
    // Two directions across the axis, in which the base circle is drawn.
    const Vec e1 = ZylPerpendicular(a), e2 = ZylCross(a, e1);
    const double radius = rep.GetRadius();
    const int n = rep.GetSides();

    Solid solid;
    const Vec down = -1.0 * a;
    const uint32_t baseCentre = solid.Vertex(b, down);
    std::vector<uint32_t> ring, base;
    std::vector<Vec> rims;
    for (int i = 0; i <= n; ++i) {
        const double angle = 2.0 * kPi * (i % n) / n;
        const Vec radial = std::cos(angle) * e1 + std::sin(angle) * e2;
        // Perpendicular to the line from rim to apex. With height 4 and radius 3 that line runs -3
        // outwards and 4 along the axis, and the normal is 4 outwards and 3 along it, 0.8 and 0.6
        // once normalized.
        Vec slant = height * radial + radius * a;
        ZylNormalize(slant);
        const Vec rim = b + radius * radial;
        ring.push_back(solid.Vertex(rim, slant));
        base.push_back(solid.Vertex(rim, down));
    }
    for (int i = 0; i < n; ++i) {
        // One apex vertex per side, with the normal halfway round it.
        const double middle = 2.0 * kPi * (i + 0.5) / n;
        Vec slant = height * (std::cos(middle) * e1 + std::sin(middle) * e2) + radius * a;
        ZylNormalize(slant);
        // The apex has no single normal, so the same point is added again for each side. With 4
        // sides, the first one's apex normal leans towards 45 degrees, between its rim normals at
        // 0 and 90.
        const uint32_t apex = solid.Vertex(t, slant);
        solid.Triangle(ring[i], ring[i + 1], apex);
        solid.Triangle(baseCentre, base[i + 1], base[i]);
    }
    solid.AddTo(mesh, material);
    return true;
}

bool ZylGltfAddSphere(const Zyl3DSimpleSphereRep &rep, int material, ZylGltfMeshBuilder &mesh) {
    const ZylMathPointf &centre = rep.GetCenter();
    const Vec c{centre.x, centre.y, centre.z};
    const double radius = rep.GetRadius();
    const int meridians = rep.GetSubdivisions();
    // At least 2, so that a row lies between the poles: 3 subdivisions would halve to 1 and leave
    // only the two poles.
    const int parallels = meridians / 2 > 1 ? meridians / 2 : 2;

    Solid solid;
    std::vector<uint32_t> grid;  // (parallels + 1) rows of (meridians + 1) vertices
    for (int j = 0; j <= parallels; ++j) {
        const double polar = kPi * j / parallels;
        for (int i = 0; i <= meridians; ++i) {
            const double azimuth = 2.0 * kPi * (i % meridians) / meridians;
            // On a unit sphere the offset from the centre is also the normal, so one vector serves
            // for both.
            const Vec out{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                          std::sin(polar) * std::sin(azimuth)};
            grid.push_back(solid.Vertex(c + radius * out, out));
        }
    }
    // Rows are one longer than the number of meridians because the seam column is repeated. With 8
    // meridians, row 2, column 3 is entry 2 * 9 + 3 = 21.
    auto at = [&](int j, int i) { return grid[j * (meridians + 1) + i]; };
    for (int j = 0; j < parallels; ++j)
        for (int i = 0; i < meridians; ++i) {
            // In row 0 all columns are the same pole point, so this half of the quad would have no
            // area. The other half is left out in the last row for the same reason.
            if (j > 0) solid.Triangle(at(j, i), at(j, i + 1), at(j + 1, i + 1));
            if (j + 1 < parallels) solid.Triangle(at(j, i), at(j + 1, i + 1), at(j + 1, i));
        }
    solid.AddTo(mesh, material);
    return true;
}
