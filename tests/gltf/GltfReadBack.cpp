/*
 * Loads a glTF file with tinygltf and measures what its scene draws, in world coordinates.
 * MeasureGltf starts a Measurer at each root of the scene; Node composes matrices from parent to
 * child and passes the result to Mesh, which places the vertices and adds counts, lengths, areas
 * and boxes to one shared GltfFigures. A mesh used by several nodes is therefore counted once per
 * use, at each node's own size. Accessor bytes are read through AccessorData with their stride,
 * and most lookups use at(), so a bad index throws instead of giving a wrong figure.
 */
#include "GltfReadBack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Matrix = std::array<double, 16>;  // column-major, column vectors
using Point = std::array<double, 3>;

Matrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Element (row, col) lies at 4 * col + row. The product a * b applies b first and then a, so a
// parent's matrix goes on the left.
Matrix Multiply(const Matrix &a, const Matrix &b) {
    Matrix c{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) c[4 * col + row] += a[4 * k + row] * b[4 * col + k];
    return c;
}

Matrix LocalMatrix(const tinygltf::Node &node) {
    // A full matrix takes precedence, and translation, rotation and scale are then not looked at.
    // Without it, each of the three that is absent stays the identity.
    if (node.matrix.size() == 16) {
        Matrix m;
        std::copy(node.matrix.begin(), node.matrix.end(), m.begin());
        return m;
    }
    Matrix t = Identity(), r = Identity(), s = Identity();
    // Elements 12 to 14 are the fourth column, which holds the translation.
    if (node.translation.size() == 3)
        for (int i = 0; i < 3; ++i) t[12 + i] = node.translation[i];
    if (node.rotation.size() == 4) {
        // glTF stores the quaternion as x, y, z, w. It is not normalised here, so it must have
        // unit length. A quarter turn about z has z = w = 0.7071, which makes the first column (0,
        // 1, 0): the x axis turns onto y.
        const double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2],
                     w = node.rotation[3];
        r = {1 - 2 * (y * y + z * z),
             2 * (x * y + z * w),
             2 * (x * z - y * w),
             0,
             2 * (x * y - z * w),
             1 - 2 * (x * x + z * z),
             2 * (y * z + x * w),
             0,
             2 * (x * z + y * w),
             2 * (y * z - x * w),
             1 - 2 * (x * x + y * y),
             0,
             0,
             0,
             0,
             1};
    }
    // Steps of 5 walk the diagonal: elements 0, 5 and 10.
    if (node.scale.size() == 3)
        for (int i = 0; i < 3; ++i) s[5 * i] = node.scale[i];
    // Scale acts first, then rotation, then translation. With scale 2, a quarter turn about z and
    // translation (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2,
    // 0).
    return Multiply(t, Multiply(r, s));
}

// Treats p as a point with w = 1, so the translation applies. Normals must not go through here;
// CheckWinding places them with the NormalMatrix.
Point Apply(const Matrix &m, const float *p) {
    Point q;
    for (int row = 0; row < 3; ++row)
        q[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    return q;
}

double Distance(const Point &a, const Point &b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// Half the length of the cross product of two edges. A degenerate triangle gives 0.
double TriangleArea(const Point &a, const Point &b, const Point &c) {
    const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const Point n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Returns the first element's address and sets the stride to the next one, which exceeds the
// element size when attributes are interleaved. The pointer belongs to the model's buffer and is
// valid only while that buffer is unchanged.
const unsigned char *AccessorData(const tinygltf::Model &model, int index, size_t &stride) {
    const tinygltf::Accessor &accessor = model.accessors.at(index);
    const tinygltf::BufferView &view = model.bufferViews.at(accessor.bufferView);
    stride = accessor.ByteStride(view);
    return model.buffers.at(view.buffer).data.data() + view.byteOffset + accessor.byteOffset;
}

std::vector<uint32_t> Indices(const tinygltf::Model &model, const tinygltf::Primitive &p,
                              size_t vertexCount) {
    std::vector<uint32_t> indices;
    // A primitive without indices draws its vertices in stored order, so 0, 1, 2, ... stands in
    // and callers need no second path.
    if (p.indices < 0) {
        for (size_t i = 0; i < vertexCount; ++i) indices.push_back(static_cast<uint32_t>(i));
        return indices;
    }
    const tinygltf::Accessor &accessor = model.accessors.at(p.indices);
    size_t stride = 0;
    const unsigned char *data = AccessorData(model, p.indices, stride);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char *e = data + i * stride;
        if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            uint32_t v;
            // Copied with memcpy because the byte buffer promises no alignment for wider types.
            std::memcpy(&v, e, 4);
            indices.push_back(v);
        } else if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t v;
            std::memcpy(&v, e, 2);
            indices.push_back(v);
        } else {
            // Any other component type is read as one unsigned byte.
            indices.push_back(*e);
        }
    }
    return indices;
}

// The normal matrix (inverse transpose of the upper 3x3, as rows of
// coefficients) and the sign of the matrix's determinant.
struct NormalMatrix {
    // Cofactors, not divided by the determinant, so a placed normal has no unit length and its
    // user must divide by the length. Scaling x by 2 gives the diagonal 1, 2, 2: the normal (1, 1,
    // 0) becomes (1, 2, 0), still perpendicular to the stretched surface.
    double m[3][3];
    double sign;
};

NormalMatrix NormalMatrixOf(const Matrix &w) {
    auto a = [&w](int row, int col) { return w[4 * col + row]; };
    // Cofactors: the inverse transpose is cofactor / det, and only its
    // direction matters here, so the cofactor matrix times sign(det) serves.
    NormalMatrix n{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Taking the next two rows and columns cyclically builds the alternating cofactor sign
            // in. For r = 0, c = 1 the result is a(1,2) * a(2,0) - a(1,0) * a(2,2), already
            // negated.
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            n.m[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    const double det = a(0, 0) * n.m[0][0] + a(0, 1) * n.m[0][1] + a(0, 2) * n.m[0][2];
    n.sign = det < 0 ? -1.0 : 1.0;
    return n;
}

// Gathers the figures of one walk. It refers to the model without owning it, so the model must
// outlive it, and the figures add up over all calls.
struct Measurer {
    const tinygltf::Model &model;
    GltfFigures figures;

    // While figures.empty holds, the first point replaces the initial zeros, which would otherwise
    // pull the box to the origin. Mesh clears the flag only after this call.
    void Include(const Point &p) {
        for (int i = 0; i < 3; ++i) {
            if (figures.empty || p[i] < figures.low[i]) figures.low[i] = p[i];
            if (figures.empty || p[i] > figures.high[i]) figures.high[i] = p[i];
        }
    }

    void Mesh(const tinygltf::Mesh &mesh, const Matrix &world) {
        const std::string shape = GltfMeshShape(mesh);
        const bool solid = shape == "cylinder" || shape == "cone" || shape == "sphere";
        // These references choose once which pair of totals the mesh's triangles feed. Segments,
        // length and points have no such split.
        long &triangles = solid ? figures.solidTriangles : figures.triangles;
        double &area = solid ? figures.solidArea : figures.area;
        for (const tinygltf::Primitive &p : mesh.primitives) {
            const auto position = p.attributes.find("POSITION");
            if (position == p.attributes.end()) continue;
            size_t stride = 0;
            const unsigned char *data = AccessorData(model, position->second, stride);
            const size_t count = model.accessors.at(position->second).count;
            std::vector<Point> placed(count);
            for (size_t i = 0; i < count; ++i) {
                float v[3];
                std::memcpy(v, data + i * stride, sizeof v);
                placed[i] = Apply(world, v);
            }
            const std::vector<uint32_t> indices = Indices(model, p, count);
            if (p.mode == TINYGLTF_MODE_TRIANGLES) CheckWinding(p, world, placed, indices);
            // Walks the indices, not the vertices, so a vertex that nothing refers to does not
            // widen the boxes. An index past the positions makes at() throw.
            for (uint32_t i : indices) {
                const Point &q = placed.at(i);
                Include(q);
                // emplace leaves an existing box alone. A new one starts as the point itself, so
                // the min and max below suit both cases.
                const auto added = figures.boxes.emplace(
                    shape, std::array<double, 6>{q[0], q[1], q[2], q[0], q[1], q[2]});
                std::array<double, 6> &box = added.first->second;
                for (int k = 0; k < 3; ++k) {
                    box[k] = std::min(box[k], q[k]);
                    box[3 + k] = std::max(box[3 + k], q[k]);
                }
                figures.empty = false;
            }
            if (p.mode == TINYGLTF_MODE_TRIANGLES) {
                // Writing i + 2 on the left avoids unsigned wrap-around when there are fewer than
                // two indices. Leftover indices are ignored: 7 indices make 2 triangles. Strips
                // and fans match none of these branches and add only to the boxes.
                for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                    ++triangles;
                    area += TriangleArea(placed.at(indices[i]), placed.at(indices[i + 1]),
                                         placed.at(indices[i + 2]));
                }
            } else if (p.mode == TINYGLTF_MODE_LINE) {
                for (size_t i = 0; i + 1 < indices.size(); i += 2) {
                    ++figures.segments;
                    figures.length += Distance(placed.at(indices[i]), placed.at(indices[i + 1]));
                }
            } else if (p.mode == TINYGLTF_MODE_POINTS) {
                figures.points += static_cast<long>(indices.size());
            }
        }
    }

    // A triangle is wound against its normals when its face normal (from
    // the winding, in world space, turned round under a mirroring placement
    // as glTF readers turn the front face round) points away from each of
    // its vertex normals placed in world space.
    void CheckWinding(const tinygltf::Primitive &p, const Matrix &world,
                      const std::vector<Point> &placed, const std::vector<uint32_t> &indices) {
        const auto normal = p.attributes.find("NORMAL");
        if (normal == p.attributes.end()) return;
        size_t stride = 0;
        const unsigned char *data = AccessorData(model, normal->second, stride);
        const size_t count = model.accessors.at(normal->second).count;
        const NormalMatrix n = NormalMatrixOf(world);
        auto placedNormal = [&](uint32_t i) {
            float v[3];
            std::memcpy(v, data + static_cast<size_t>(i) * stride, sizeof v);
            Point q;
            for (int r = 0; r < 3; ++r)
                q[r] = n.m[r][0] * v[0] + n.m[r][1] * v[1] + n.m[r][2] * v[2];
            return q;
        };
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
            // There may be fewer normals than positions; a triangle with a corner lacking one is
            // not judged.
            if (ia >= count || ib >= count || ic >= count) continue;
            const Point &a = placed.at(ia), &b = placed.at(ib), &c = placed.at(ic);
            const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const Point v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const Point face{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                             u[0] * v[1] - u[1] * v[0]};
            const double faceLength =
                std::sqrt(face[0] * face[0] + face[1] * face[1] + face[2] * face[2]);
            if (!(faceLength > 0)) continue;  // degenerate: no winding
            // Against when every vertex normal points away from the face
            // (smoothed normals at a sharp tip may straddle it).
            bool against = true;
            for (uint32_t k : {ia, ib, ic}) {
                const Point q = placedNormal(k);
                const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
                const double cosine = n.sign * (face[0] * q[0] + face[1] * q[1] + face[2] * q[2]) /
                                      (faceLength * length);
                // A zero-length normal, or a cosine that is not a number, clears the flag, so
                // unclear triangles are not counted. The small margin keeps normals perpendicular
                // to the face from counting through rounding.
                if (!(length > 0) || !(cosine < -1e-6)) against = false;
            }
            if (against) ++figures.woundAgainstNormals;
        }
    }

    void Node(int index, const Matrix &parent, int depth) {
        // Roots have depth 0, so a chain deeper than 1001 levels is cut here too.
        if (depth > 1000) return;  // a cycle; the validator reports it
        const tinygltf::Node &node = model.nodes.at(index);
        const Matrix world = Multiply(parent, LocalMatrix(node));
        if (node.mesh >= 0) Mesh(model.meshes.at(node.mesh), world);
        // Children receive this node's world matrix, whether or not the node has a mesh itself.
        for (int child : node.children) Node(child, world, depth + 1);
    }
};

}  // namespace

// A "shape" that is not a string gives the empty string, and Mesh then counts its triangles with
// the surfaces.
std::string GltfMeshShape(const tinygltf::Mesh &mesh) {
    const tinygltf::Value &shape = mesh.extras.Get("shape");
    return shape.IsString() ? shape.Get<std::string>() : std::string();
}

bool LoadGltf(const std::string &path, tinygltf::Model &model, std::string &error) {
    tinygltf::TinyGLTF loader;
    std::string warning;
    // A .glb starts with the magic "glTF", whatever its name.
    char magic[4] = {0, 0, 0, 0};
    if (FILE *file = std::fopen(path.c_str(), "rb")) {
        // A file shorter than four bytes cannot match the magic and goes to the text loader, as
        // does one that cannot be opened; that loader then reports the failure.
        if (std::fread(magic, 1, 4, file) != 4) magic[0] = 0;
        std::fclose(file);
    }
    const bool binary = std::memcmp(magic, "glTF", 4) == 0;
    return binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                  : loader.LoadASCIIFromFile(&model, &error, &warning, path);
}

GltfFigures MeasureGltf(const tinygltf::Model &model) {
    Measurer measurer{model, {}};
    // Without a scene nothing is drawn, and the figures return with empty still true.
    if (model.scenes.empty()) return measurer.figures;
    // A negative defaultScene means the file names none, and the first scene is measured.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    for (int root : model.scenes.at(scene).nodes) measurer.Node(root, Identity(), 0);
    return measurer.figures;
}
