#include "ZylFacetSmoothing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Faces meeting at one point are compared pair by pair up to this many; more
// are smoothed by clusters (at most this many per point), which keeps the
// work per corner bounded.
constexpr int ExactSmoothingLimit = 64;
}  // namespace

ZylFacetCrease::ZylFacetCrease(float creaseAngle) {
    double crease = (std::isfinite(creaseAngle) && creaseAngle > 0) ? creaseAngle : 0.0;
    const double pi = std::acos(-1.0);
    if (crease > pi) crease = pi;
    cosCrease = std::cos(crease);
    cosHalfCrease = std::cos(crease / 2);
}

ZylFacetSmoother::ZylFacetSmoother(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                                   bool byPairs)
    : _polygons(polygons), _crease(crease), _byPairs(byPairs),
      _faceCache(FaceCacheSize, CachedFace{-1, false, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}) {}

bool ZylFacetSmoother::FacesApart(const int *slots, std::size_t n) const {
    // The dot product is the same both ways round (the same products, added
    // in the same order), so each pair is tried once.
    for (std::size_t s = 0; s < n; ++s) {
        const float *f = &_faces[3 * s];
        if (slots[s] < 0 || ZylFacetIsZero(f)) continue;
        for (std::size_t t = s + 1; t < n; ++t) {
            const float *g = &_faces[3 * t];
            if (slots[t] < 0 || ZylFacetIsZero(g)) continue;
            if (ZylFacetDot(f, g) > _crease.cosCrease) return false;
        }
    }
    return true;
}

const float *ZylFacetSmoother::ApartNormal(int polygon, const float *face, float scratch[3]) {
    CachedFace &cached = _faceCache[static_cast<std::size_t>(polygon) & (FaceCacheSize - 1)];
    if (cached.polygon != polygon) {  // another face of the point took its place
        if (!ZylFacetNormalised({face[0], face[1], face[2]}, scratch))
            std::memcpy(scratch, face, 3 * sizeof(float));
        return scratch;
    }
    if (!cached.ownMade) {
        if (!ZylFacetNormalised({face[0], face[1], face[2]}, cached.own))
            std::memcpy(cached.own, face, sizeof cached.own);
        cached.ownMade = true;
    }
    return cached.own;
}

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
            cached.ownMade = false;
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
    } else if (computed <= ExactSmoothingLimit && _byPairs && FacesApart(slots, n)) {
        // What the sums below come to when no face joins another: a
        // degenerate face takes the mean, any other its own normal.
        for (std::size_t s = 0; s < n; ++s) {
            if (!computedAt(s)) continue;
            const float *f = face(s);
            float scratch[3];
            out.slotRequest[s] =
                out.Request(ZylFacetIsZero(f) ? all : ApartNormal(slots[s], f, scratch));
        }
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
