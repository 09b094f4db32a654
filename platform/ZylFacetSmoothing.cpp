#include "ZylFacetSmoothing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Faces meeting at one point are compared pair by pair up to this many; more
// are smoothed by clusters (at most this many per point), which keeps the
// work per corner bounded.
constexpr int ExactSmoothingLimit = 64;
// A point's first face normal is kept as 16-bit fractions; the test against
// it allows for their rounding (at most 2^-16 a component).
constexpr float FirstFaceScale = 32767.0f;
constexpr double FirstFaceMargin = 1e-4;

}  // namespace

ZylFacetCrease::ZylFacetCrease(float creaseAngle) {
    double crease = (std::isfinite(creaseAngle) && creaseAngle > 0) ? creaseAngle : 0.0;
    const double pi = std::acos(-1.0);
    if (crease > pi) crease = pi;
    cosCrease = std::cos(crease);
    cosHalfCrease = std::cos(crease / 2);
}

void ZylFacetPointNormals::Clear() {
    state.clear();
    sum.Clear();
    first.clear();
}

void ZylFacetPointNormals::Gather(const ZylFacetPolygons &polygons, std::size_t firstCorner,
                                  const double normal[3], const ZylFacetCrease &crease) {
    // A point whose faces do not all lie within half the crease angle of its
    // first face, or that has a given normal, is smoothed face by face at the
    // end. The first face is kept to 16 bits a component: it only decides
    // whether the plain sum will do, with a margin for the rounding, and the
    // sum itself is exact.
    float unit[3];
    const bool facing = polygons.FaceNormal(normal, unit);
    int16_t rounded[3];
    for (int k = 0; k < 3; ++k)
        rounded[k] = static_cast<int16_t>(unit[k] * FirstFaceScale + (unit[k] < 0 ? -0.5f : 0.5f));
    const std::size_t pointCount = polygons.PointCount();  // with the points made
    if (state.size() < pointCount) {
        state.resize(pointCount, 0);
        sum.ResizeZeroed(3 * pointCount);
        first.resize(3 * pointCount, 0);
    }
    // The arrays are read through locals: a store to a state byte may alias
    // anything, and would have the members read again at every corner.
    unsigned char *const states = state.data();
    float *const sums = sum.Data();
    int16_t *const firsts = first.data();
    const int *const cornerPoint = polygons.cornerPoint.data();
    const int *const cornerNormal =
        polygons.anyGivenNormal ? polygons.cornerNormal.data() : nullptr;
    const double nearFirst = crease.cosHalfCrease + FirstFaceMargin;
    for (std::size_t c = firstCorner, end = polygons.cornerPoint.size(); c < end; ++c) {
        const std::size_t i = static_cast<std::size_t>(cornerPoint[c]);
        unsigned char &pointState = states[i];
        pointState |= Used;
        if (cornerNormal && cornerNormal[c] >= 0) {
            pointState |= Special;
            continue;
        }
        if (!facing) continue;  // a degenerate face leans nowhere
        float *pointSum = &sums[3 * i];
        int16_t *firstFace = &firsts[3 * i];
        for (int k = 0; k < 3; ++k) pointSum[k] += unit[k];
        if (!(pointState & HasFirst)) {
            std::memcpy(firstFace, rounded, sizeof rounded);
            pointState |= HasFirst;
        } else if (std::memcmp(firstFace, rounded, sizeof rounded) != 0) {
            const double dot = (double(unit[0]) * firstFace[0] + double(unit[1]) * firstFace[1] +
                                double(unit[2]) * firstFace[2]) /
                               FirstFaceScale;
            if (!(dot > nearFirst)) pointState |= Special;
        }
    }
}

ZylFacetSmoother::ZylFacetSmoother(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease)
    : _polygons(polygons), _crease(crease),
      _faceCache(FaceCacheSize, CachedFace{-1, {0.0f, 0.0f, 0.0f}}) {}

void ZylFacetSmoother::Smooth(const int *slots, int count, ZylFacetCornerNormals &out) {
    const std::size_t n = static_cast<std::size_t>(count);
    // At most one request a slot, and one a cluster.
    out.Prepare(n, n + ExactSmoothingLimit);
    _faces.resize(3 * n);
    for (std::size_t s = 0; s < n; ++s) {
        const int polygon = slots[s];
        if (polygon < 0) continue;
        CachedFace &cached = _faceCache[static_cast<std::size_t>(polygon) & (FaceCacheSize - 1)];
        if (cached.polygon != polygon) {
            _polygons.PolygonFaceNormal(static_cast<std::size_t>(polygon), cached.unit);
            cached.polygon = polygon;
        }
        std::memcpy(&_faces[3 * s], cached.unit, sizeof cached.unit);
    }
    auto face = [this](std::size_t s) { return &_faces[3 * s]; };
    auto computedAt = [slots](std::size_t s) { return slots[s] >= 0; };
    int computed = 0;
    ZylFacetVec3 sum = {0, 0, 0};
    for (std::size_t s = 0; s < n; ++s) {
        if (!computedAt(s)) continue;
        const float *f = face(s);
        sum.x += f[0];
        sum.y += f[1];
        sum.z += f[2];
        ++computed;
    }
    float all[3];
    if (!ZylFacetNormalised(sum, all)) {
        all[0] = all[1] = 0.0f;
        all[2] = 1.0f;  // only degenerate faces here
    }
    // All faces within half the crease angle of their mean are pairwise
    // within the crease angle, so every corner gets the mean.
    bool together = computed > 0 && !(sum.x == 0 && sum.y == 0 && sum.z == 0);
    for (std::size_t s = 0; together && s < n; ++s) {
        if (!computedAt(s)) continue;
        const float *f = face(s);
        if (!ZylFacetIsZero(f) && !(ZylFacetDot(f, all) > _crease.cosHalfCrease)) together = false;
    }
    if (computed == 0) {
        // only given normals: below
    } else if (together) {
        const int request = out.Request(all);
        for (std::size_t s = 0; s < n; ++s)
            if (computedAt(s)) out.slotRequest[s] = request;
    } else if (computed <= ExactSmoothingLimit) {
        std::size_t smoothedCount = 0;
        for (std::size_t s = 0; s < n; ++s) {
            if (!computedAt(s)) continue;
            const float *f = face(s);
            float unit[3] = {all[0], all[1], all[2]};
            if (!ZylFacetIsZero(f)) {
                ZylFacetVec3 nearby = {f[0], f[1], f[2]};
                for (std::size_t t = 0; t < n; ++t) {
                    if (t == s || !computedAt(t)) continue;
                    const float *g = face(t);
                    if (ZylFacetIsZero(g) || !(ZylFacetDot(f, g) > _crease.cosCrease)) continue;
                    nearby.x += g[0];
                    nearby.y += g[1];
                    nearby.z += g[2];
                }
                auto same = std::find_if(
                    _smoothed, _smoothed + smoothedCount, [&nearby](const Smoothed &made) {
                        return made.sum.x == nearby.x && made.sum.y == nearby.y &&
                               made.sum.z == nearby.z;
                    });
                if (same != _smoothed + smoothedCount) {
                    std::memcpy(unit, same->unit, sizeof unit);
                } else if (ZylFacetNormalised(nearby, unit)) {
                    if (smoothedCount < SmoothedLimit)
                        _smoothed[smoothedCount++] = {nearby, {unit[0], unit[1], unit[2]}};
                } else {
                    std::memcpy(unit, f, sizeof unit);
                }
            }
            out.slotRequest[s] = out.Request(unit);
        }
    } else {
        // Many faces at one point (a fan's centre): group them around seeds
        // within half the crease angle (so that each group's mean stays
        // within the crease angle of its members), at most
        // ExactSmoothingLimit groups; a face that fits no group once they
        // are all made keeps its own normal.
        _clusterSum.clear();
        _clusterSeed.clear();
        constexpr int OwnNormal = -1;
        _clusterOfSlot.assign(n, OwnNormal);
        for (std::size_t s = 0; s < n; ++s) {
            if (!computedAt(s) || ZylFacetIsZero(face(s))) continue;
            const float *f = face(s);
            int found = OwnNormal;
            for (std::size_t k = 0; k < _clusterSum.size(); ++k)
                if (ZylFacetDot(f, &_clusterSeed[3 * k]) > _crease.cosHalfCrease) {
                    found = static_cast<int>(k);
                    break;
                }
            if (found == OwnNormal && _clusterSum.size() < ExactSmoothingLimit) {
                found = static_cast<int>(_clusterSum.size());
                _clusterSum.push_back({0, 0, 0});
                _clusterSeed.insert(_clusterSeed.end(), f, f + 3);
            }
            if (found != OwnNormal) {
                ZylFacetVec3 &sumOfGroup = _clusterSum[static_cast<std::size_t>(found)];
                sumOfGroup.x += f[0];
                sumOfGroup.y += f[1];
                sumOfGroup.z += f[2];
            }
            _clusterOfSlot[s] = found;
        }
        // The clusters' normals are asked for first, then the corners'
        // own ones, in slot order.
        const int firstClusterRequest = out.requestCount;
        for (std::size_t k = 0; k < _clusterSum.size(); ++k) {
            float unit[3];
            if (!ZylFacetNormalised(_clusterSum[k], unit))
                std::memcpy(unit, &_clusterSeed[3 * k], sizeof unit);
            out.Request(unit);
        }
        for (std::size_t s = 0; s < n; ++s) {
            if (!computedAt(s)) continue;
            const int cluster = _clusterOfSlot[s];
            if (ZylFacetIsZero(face(s)))
                out.slotRequest[s] = out.Request(all);
            else if (cluster == OwnNormal)
                out.slotRequest[s] = out.Request(face(s));
            else
                out.slotRequest[s] = firstClusterRequest + cluster;
        }
    }
    for (std::size_t s = 0; s < n; ++s)
        if (slots[s] < 0)
            out.slotRequest[s] =
                out.Request(&_polygons.normals[3 * static_cast<std::size_t>(-slots[s] - 2)]);
}
