/*
 * Gives each point of a face set a single texture coordinate, then finds the coordinate of each
 * vertex in a rep built from those points. The constructor copies the points and corners, adding a
 * point whenever a corner needs a second coordinate. MappingFor later places the same points and
 * matches them to the rep's vertices by exact position bits. Where matches disagree, it walks the
 * rep's triangles to find the face they came from. The rep must therefore be built from Points and
 * CoordIndex, with the placement that is passed to MappingFor.
 */
#include "QvFaceSetTextureCoordinates.h"

#include "Zyl3DFaceGP.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexBuffer.h"
#include "ZylVertexTextureMapping.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

using PositionBits = std::array<uint32_t, 3>;

// Mixes the three words in order, so swapped coordinates normally hash differently. Collisions do
// no harm, as the map still compares the full bits.
struct PositionHash {
    size_t operator()(const PositionBits &p) const {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t word : p) h = (h ^ word) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};

// Bits rather than floats make the match exact, with no tolerance: a vertex one rounding step away
// from its point is not found.
PositionBits BitsOf(const float *xyz) {
    PositionBits bits;
    std::memcpy(bits.data(), xyz, sizeof(float) * 3);
    return bits;
}

// The vertex numbers of each triangle of a face on the shared buffer.
template <class Visit>
void ForEachTriangle(const Zyl3DBoundingGP &face, Visit visit) {
    // The index lists hold offsets into the float array, three per vertex, hence the division:
    // offset 9 is vertex 3.
    int flags = 0, vertexFloats = 0, normalFloats = 0, triangleCount = 0, stripCount = 0,
        fanCount = 0;
    const float *vertices = nullptr, *normals = nullptr;
    const int *triangles = nullptr, *strips = nullptr, *stripLengths = nullptr, *fans = nullptr,
              *fanLengths = nullptr;
    face.GetReadOnly(&flags, &vertices, &vertexFloats, &normals, &normalFloats, &triangles,
                     &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount,
                     &fanLengths);
    for (int t = 0; t < triangleCount; ++t)
        visit(triangles[3 * t] / 3, triangles[3 * t + 1] / 3, triangles[3 * t + 2] / 3);
    long at = 0;
    // Each strip entry from the third on closes a triangle with the two before it, so 5 entries
    // give 3 triangles. Winding is not corrected for every other triangle; the visitor must not
    // depend on it.
    for (int s = 0; s < stripCount; ++s) {
        for (int k = 2; k < stripLengths[s]; ++k)
            visit(strips[at + k - 2] / 3, strips[at + k - 1] / 3, strips[at + k] / 3);
        at += stripLengths[s] > 0 ? stripLengths[s] : 0;
    }
    // Fans share their first entry, at `at`, as a corner of every triangle. A negative length
    // advances by nothing, as with strips.
    at = 0;
    for (int f = 0; f < fanCount; ++f) {
        for (int k = 2; k < fanLengths[f]; ++k)
            visit(fans[at] / 3, fans[at + k - 1] / 3, fans[at + k] / 3);
        at += fanLengths[f] > 0 ? fanLengths[f] : 0;
    }
    // Takes the same pointers and counts that GetReadOnly filled, so it comes after the last
    // visit.
    face.Clear(&flags, &vertices, &vertexFloats, &normals, &normalFloats, &triangles,
               &triangleCount, &strips, &stripCount, &stripLengths, &fans, &fanCount, &fanLengths);
}

}  // namespace

QvFaceSetTextureCoordinates::QvFaceSetTextureCoordinates(const float *points, int pointCount,
                                                         const int *coordIndex, const int *texIndex,
                                                         long texIndexCount, long count,
                                                         const float *texCoords, int texCount) {
    // A null array or negative count becomes an empty list, so the copies and loops below need no
    // further checks.
    if (!points || pointCount < 0) pointCount = 0;
    if (!coordIndex || count < 0) count = 0;
    if (!texCoords || texCount < 0) texCount = 0;
    _points.assign(points, points + 3 * static_cast<size_t>(pointCount));
    _st.assign(2 * static_cast<size_t>(pointCount), 0.0f);
    _coordIndex.resize(static_cast<size_t>(count));
    _faceOfEntry.assign(static_cast<size_t>(count), -1);
    // The texture coordinate index each point took first (-2: none yet), and
    // the extra point of each further (point, coordinate) pair.
    std::vector<int> first(static_cast<size_t>(pointCount), -2);
    std::unordered_map<uint64_t, int> extra;
    long face = 0;
    bool open = false;
    for (long i = 0; i < count; ++i) {
        const int point = coordIndex[i];
        if (point == -1) {
            _coordIndex[i] = -1;
            // Only a separator after a corner ends a face, so repeated ones make no empty face.
            // Corners 0 1 2 -1 -1 3 4 5 give faces 0 and 1, starting at entries 0 and 5. The last
            // face needs no closing -1.
            if (open) ++face;
            open = false;
            continue;
        }
        if (!open) _faceStart.push_back(i);
        open = true;
        _faceOfEntry[i] = face;
        // With 8 points and two split off, the list holds 10; a bad index 9 left as it is would
        // then name a split point.
        if (point < 0 || point >= pointCount) {
            // Refused by the service as it would be; an index past the
            // face set's points must not reach the split points after them.
            _coordIndex[i] = point < 0 ? point : std::numeric_limits<int>::max();
            continue;
        }
        int tex = texIndex && i < texIndexCount ? texIndex[i] : -1;
        if (tex < 0 || tex >= texCount) tex = -1;
        const float s = tex >= 0 ? texCoords[2 * tex] : 0.0f;
        const float t = tex >= 0 ? texCoords[2 * tex + 1] : 0.0f;
        // Here -1 is a real value, a corner without a coordinate, and differs from -2. If point 4
        // of 8 meets coordinate 7 and then 9, it keeps 7, and the second corner gets new point 8.
        // Later corners pairing 4 with 9 reuse point 8.
        int &taken = first[static_cast<size_t>(point)];
        if (taken == -2 || taken == tex) {
            taken = tex;
            _st[2 * static_cast<size_t>(point)] = s;
            _st[2 * static_cast<size_t>(point) + 1] = t;
            _coordIndex[i] = point;
            continue;
        }
        const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(point)) << 32) |
                             static_cast<uint32_t>(tex);
        auto found = extra.find(key);
        if (found == extra.end()) {
            // PointCount is read before the point is appended, so it is the new point's index.
            // _points and _st must grow together to stay parallel.
            found = extra.emplace(key, PointCount()).first;
            const float *p = points + 3 * static_cast<size_t>(point);
            _points.insert(_points.end(), p, p + 3);
            _st.push_back(s);
            _st.push_back(t);
        }
        _coordIndex[i] = found->second;
    }
}

ZylVertexTextureMapping *
QvFaceSetTextureCoordinates::MappingFor(const ZylSurfacicRep &rep,
                                        const Zyl4x4Matrix &placement) const {
    const ZylVertexBuffer *buffer = rep.GetVertexBuffer();
    if (!buffer || buffer->GetVertexCount() <= 0) return nullptr;
    const int vertexCount = buffer->GetVertexCount();
    const float *vertices = buffer->GetVertices();

    // The points placed as the facet list places them (in double, then
    // rounded once), so that a vertex's position matches its point's bits.
    const float *m = placement.GetCoefficients();
    std::unordered_map<PositionBits, std::vector<int>, PositionHash> atPosition;
    atPosition.reserve(static_cast<size_t>(PointCount()));
    for (int i = 0; i < PointCount(); ++i) {
        const double x = _points[3 * i], y = _points[3 * i + 1], z = _points[3 * i + 2];
        const float placed[3] = {static_cast<float>(x * m[0] + y * m[4] + z * m[8] + m[12]),
                                 static_cast<float>(x * m[1] + y * m[5] + z * m[9] + m[13]),
                                 static_cast<float>(x * m[2] + y * m[6] + z * m[10] + m[14])};
        // A split point has its original's position, so both land under one key, as do points the
        // face set itself repeats. Indices go in ascending order, so the front is the lowest.
        atPosition[BitsOf(placed)].push_back(i);
    }

    // Each vertex's candidate points; -1 where those disagree on the coordinate.
    std::vector<const std::vector<int> *> candidates(static_cast<size_t>(vertexCount));
    std::vector<int> chosen(static_cast<size_t>(vertexCount), -1);
    bool ambiguous = false;
    for (int v = 0; v < vertexCount; ++v) {
        const auto found = atPosition.find(BitsOf(vertices + 3 * v));
        // One unmatched vertex gives up the whole mapping rather than leaving it partly filled.
        if (found == atPosition.end()) return nullptr;
        candidates[v] = &found->second;
        const int p0 = found->second.front();
        bool same = true;
        for (int p : found->second)
            same = same && _st[2 * p] == _st[2 * p0] && _st[2 * p + 1] == _st[2 * p0 + 1];
        // Values are compared, not indices: points split over two equal coordinates are no
        // conflict, and any of them will do.
        if (same)
            chosen[v] = p0;
        else
            ambiguous = true;
    }

    if (ambiguous) {
        // The faces each point is a corner of, and whether a face uses a point.
        std::vector<std::vector<long>> facesOf(static_cast<size_t>(PointCount()));
        for (size_t i = 0; i < _coordIndex.size(); ++i) {
            const int p = _coordIndex[i];
            if (p >= 0 && p < PointCount() && _faceOfEntry[i] >= 0 &&
                (facesOf[p].empty() || facesOf[p].back() != _faceOfEntry[i]))
                facesOf[p].push_back(_faceOfEntry[i]);
        }
        // Returns the first corner of the face that is one of the given points, or -1. Unusable
        // corners match nothing, since candidates are real point indices.
        auto pointIn = [&](long face, const std::vector<int> &points) {
            for (size_t i = static_cast<size_t>(_faceStart[face]);
                 i < _coordIndex.size() && _coordIndex[i] != -1; ++i)
                for (int p : points)
                    if (_coordIndex[i] == p) return p;
            return -1;
        };
        // Looks for a face with a corner at all three positions and takes its points. Say a vertex
        // matches point 4, used by face 0, and point 8, used by face 1: if the other two corners
        // occur only in face 1, it gets 8. Choices already made are kept, so the first triangle to
        // settle a vertex wins.
        auto resolve = [&](int a, int b, int c) {
            if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
                return;
            if (chosen[a] >= 0 && chosen[b] >= 0 && chosen[c] >= 0) return;
            for (int q : *candidates[a])
                for (long face : facesOf[q]) {
                    const int pb = pointIn(face, *candidates[b]);
                    const int pc = pb >= 0 ? pointIn(face, *candidates[c]) : -1;
                    if (pc < 0) continue;
                    if (chosen[a] < 0) chosen[a] = q;
                    if (chosen[b] < 0) chosen[b] = pb;
                    if (chosen[c] < 0) chosen[c] = pc;
                    return;
                }
        };
        for (int f = 0; f < rep.GetFaceCount(); ++f)
            if (const Zyl3DFaceGP *face = rep.GetFace(f)) ForEachTriangle(*face, resolve);
        // Vertices that no triangle settled take their lowest point, so every entry of `chosen` is
        // a valid index below.
        for (int v = 0; v < vertexCount; ++v)
            if (chosen[v] < 0) chosen[v] = candidates[v]->front();
    }

    std::vector<float> st(2 * static_cast<size_t>(vertexCount));
    for (int v = 0; v < vertexCount; ++v) {
        st[2 * v] = _st[2 * chosen[v]];
        st[2 * v + 1] = _st[2 * chosen[v] + 1];
    }
    return new ZylVertexTextureMapping(std::move(st));
}
