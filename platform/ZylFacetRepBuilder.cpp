#include "ZylFacetRepBuilder.h"

#include "Zyl3DFaceGP.h"
#include "ZylGraphicAttributeSet.h"
#include "ZylSurfacicRep.h"
#include "ZylVertexBounds.h"
#include "ZylVertexBuffer.h"

#include <algorithm>

namespace {

// Fewer polygons than this are laid out on the caller's thread.
constexpr std::size_t ParallelPolygonsLeast = 1 << 16;

// The fans of a list of one colour and no tessellated polygon, laid out in
// place over ranges of polygons, as the loop below lays them out: each
// polygon's ring as offsets (turned round when `flip`) over its corners,
// its length over its start. Each range keeps the start that follows it,
// which the next range overwrites. Returns the corner count.
std::size_t LayOutFansInRanges(std::vector<int> &cornerVertex, std::vector<int> &polygonStart,
                               bool flip, const ZylFacetParallelism &parallel) {
    const std::size_t polygons = polygonStart.size() - 1;
    const std::size_t corners = static_cast<std::size_t>(polygonStart[polygons]);
    const std::size_t ranges = parallel.workers;
    auto rangeBegin = [&](std::size_t r) { return polygons * r / ranges; };
    std::vector<int> followingStart(ranges);
    for (std::size_t r = 0; r < ranges; ++r) followingStart[r] = polygonStart[rangeBegin(r + 1)];
    parallel.run(ranges, [&](std::size_t r) {
        for (std::size_t p = rangeBegin(r), last = rangeBegin(r + 1); p < last; ++p) {
            const int s = polygonStart[p],
                      e = p + 1 < last ? polygonStart[p + 1] : followingStart[r];
            int *const ring = cornerVertex.data() + s;
            const int n = e - s;
            // (v0, vn-1, ..., v1) when turned round.
            if (flip && n > 2) std::reverse(ring + 1, ring + n);
            for (int j = 0; j < n; ++j) ring[j] *= 3;
            polygonStart[p] = n;
        }
    });
    return corners;
}

}  // namespace

ZylSurfacicRep *ZylBuildFacetRep(ZylFacetVertices &&vertices, ZylFacetPolygons &polygons,
                                 const ZylFacetColourGroups &colours, int objectType,
                                 const ZylFacetParallelism *parallel) {
    auto *buffer = new ZylVertexBuffer(std::move(vertices.positions), std::move(vertices.normals));
    // The faces share the buffer's bounding sphere: found once.
    ZylMathPointf centre;
    float radius = 0.0f;
    ZylVertexBounds(buffer->GetVertices(), static_cast<std::size_t>(buffer->GetVertexCount()),
                    centre, radius, parallel);
    auto *rep = ZylSurfacicRep::CreateRep();
    std::vector<int> &cornerVertex = vertices.cornerVertex;
    const std::vector<ZylFacetTessellated> &tessellated = polygons.tessellated;
    const std::vector<int> &tessTriangles = polygons.tessTriangles;
    const bool flip = polygons.flip;

    const std::size_t groupCount = colours.groups.size();
    const int polygonCount = static_cast<int>(polygons.PolygonCount());
    const ZylFacetColourGroups::ByGroup byGroup = colours.RunsByGroup(polygons.polygonStart);

    std::vector<int> ring, ownFans, ownLengths, triangles;
    bool haveSet = false;
    for (std::size_t g = 0; g < groupCount; ++g) {
        // A single group writes its fans over the corner and polygon arrays:
        // every write lands at or before what is still to be read.
        const bool inPlace = groupCount == 1;
        std::vector<int> &fans = inPlace ? cornerVertex : ownFans;
        std::vector<int> &lengths = inPlace ? polygons.polygonStart : ownLengths;
        if (!inPlace) {
            fans.resize(byGroup.corners[g]);
            lengths.resize(byGroup.polygons[g]);
        }
        triangles.clear();
        std::size_t fanFill = 0, lengthFill = 0;
        const bool laidOut = inPlace && tessellated.empty() && parallel && parallel->workers > 1 &&
                             parallel->run &&
                             static_cast<std::size_t>(polygonCount) >= ParallelPolygonsLeast;
        if (laidOut) {
            fanFill = LayOutFansInRanges(cornerVertex, polygons.polygonStart, flip, *parallel);
            lengthFill = static_cast<std::size_t>(polygonCount);
        }
        for (int k = byGroup.runOffsets[g]; !laidOut && k < byGroup.runOffsets[g + 1]; ++k) {
            const std::size_t r =
                static_cast<std::size_t>(byGroup.runsOfGroup[static_cast<std::size_t>(k)]);
            const int first = colours.runs[r].firstPolygon;
            const int last = colours.RunEnd(r, polygonCount);
            auto tess = std::lower_bound(
                tessellated.begin(), tessellated.end(), first,
                [](const ZylFacetTessellated &t, int polygon) { return t.polygon < polygon; });
            for (int p = first; p < last; ++p) {
                if (tess != tessellated.end() && tess->polygon == p) {
                    const std::size_t from = 3 * static_cast<std::size_t>(tess->firstTriangle);
                    const std::size_t to = ++tess == tessellated.end()
                                               ? tessTriangles.size()
                                               : 3 * static_cast<std::size_t>(tess->firstTriangle);
                    for (std::size_t t = from; t < to; t += 3) {
                        const int a = cornerVertex[static_cast<std::size_t>(tessTriangles[t])];
                        const int b = cornerVertex[static_cast<std::size_t>(tessTriangles[t + 1])];
                        const int c = cornerVertex[static_cast<std::size_t>(tessTriangles[t + 2])];
                        triangles.insert(triangles.end(),
                                         {3 * a, 3 * (flip ? c : b), 3 * (flip ? b : c)});
                    }
                    continue;
                }
                const std::size_t s =
                    static_cast<std::size_t>(polygons.polygonStart[static_cast<std::size_t>(p)]);
                const std::size_t e = static_cast<std::size_t>(
                    polygons.polygonStart[static_cast<std::size_t>(p) + 1]);
                const std::size_t n = e - s;
                if (flip) {
                    // (v0, vn-1, ..., v1) reads behind what it writes: copy first.
                    ring.assign(cornerVertex.begin() + static_cast<std::ptrdiff_t>(s),
                                cornerVertex.begin() + static_cast<std::ptrdiff_t>(e));
                    fans[fanFill++] = 3 * ring[0];
                    for (std::size_t j = 1; j < n; ++j) fans[fanFill++] = 3 * ring[n - j];
                } else {
                    for (std::size_t j = s; j < e; ++j) fans[fanFill++] = 3 * cornerVertex[j];
                }
                lengths[lengthFill++] = static_cast<int>(n);
            }
        }
        // Tessellated triangles name corners, so they are read before the
        // corner array is cut down to the fans.
        fans.resize(fanFill);
        lengths.resize(lengthFill);
        if (fanFill == 0 && triangles.empty()) continue;
        // The face takes the arrays over (for a single group: the corner and
        // polygon arrays themselves, which are not needed any more).
        auto *face = new Zyl3DFaceGP(buffer, std::move(triangles), std::move(fans),
                                     std::move(lengths), &centre, &radius);
        triangles.clear();
        fans.clear();
        lengths.clear();
        if (face->CountTriangles() == 0) {
            face->Release();
            continue;
        }
        const ZylRGBA &colour = colours.groups[g];
        ZylGraphicAttributeSet set;
        set.SetColorIndex(ZylGraphicAttributeSet::ExplicitColorIndex);
        set.SetRGBA(colour.r, colour.g, colour.b, colour.a);
        set.SetTransparent(colour.a < 128);
        set.SetShapeType(objectType >= 0 && objectType <= 3 ? static_cast<unsigned>(objectType)
                                                            : 0u);
        if (!haveSet) {
            rep->SetGraphicAttributeSet(set);
            rep->SetBoundingElement(Zyl3DBoundingSphere(centre, radius, 0.0f));
            haveSet = true;
        }
        rep->AddFace(face, set);
    }
    rep->SetVertexBuffer(buffer);
    if (!haveSet) {
        ZylRelease(rep);
        return nullptr;
    }
    return rep;
}
