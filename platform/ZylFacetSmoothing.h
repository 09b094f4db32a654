// The smoothing phase of the facet list: every corner without a normal of
// its own takes its face's normal averaged with those of the other faces at
// the same point whose angle to it is below the crease angle.
//
// Each point first gathers the sum of its faces' unit normals and marks
// whether that plain mean will do (ZylFacetPointNormals); a point where it
// will not is special, and its corners are smoothed face by face
// (ZylFacetSmoother).
#ifndef ZYL_FACET_SMOOTHING_H
#define ZYL_FACET_SMOOTHING_H

#include "ZylFacetPolygons.h"
#include "ZylFacetVector.h"

#include <cstdint>
#include <vector>

// The crease angle as the smoothing compares with it.
struct ZylFacetCrease {
    // A crease angle (radians) below 0 or not finite counts as 0; above pi
    // as pi.
    explicit ZylFacetCrease(float creaseAngle);
    double cosCrease = 1.0;  // faces within the crease angle: dot above this
    double cosHalfCrease = 1.0;
};

// The normal of a point that is not special: the mean of its faces, or +z
// when they are all degenerate.
inline void ZylFacetMeanNormal(const float sum[3], float out[3]) {
    if (!ZylFacetNormalised({sum[0], sum[1], sum[2]}, out)) {
        out[0] = out[1] = 0.0f;
        out[2] = 1.0f;  // only degenerate faces here
    }
}

// The normals of one special point's corners, as the welding takes them:
// the distinct normals are asked for in this order, and each corner (slot)
// names the request whose vertex it takes. The arrays only grow, so that
// one point after another costs no allocation; every slot of the point is
// set.
struct ZylFacetCornerNormals {
    std::vector<float> requested;  // 3 floats a request, the first requestCount valid
    std::vector<int> slotRequest;  // per slot of the point
    int requestCount = 0;

    // Room for `slots` slots and as many requests as they can make.
    void Prepare(std::size_t slots, std::size_t requestLimit) {
        if (slotRequest.size() < slots) slotRequest.resize(slots);
        if (requested.size() < 3 * requestLimit) requested.resize(3 * requestLimit);
        requestCount = 0;
    }
    int Request(const float n[3]) {
        float *to = &requested[3 * static_cast<std::size_t>(requestCount)];
        to[0] = n[0];
        to[1] = n[1];
        to[2] = n[2];
        return requestCount++;
    }
};

class ZylFacetSmoother {
public:
    // `polygons` keep their points in place while the smoother is used.
    ZylFacetSmoother(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease);

    // Smooths one special point over its corners' slots: each slot holds the
    // corner's polygon (computed normal) or -(given normal + 2).
    void Smooth(const int *slots, int count, ZylFacetCornerNormals &out);

private:
    const ZylFacetPolygons &_polygons;
    const ZylFacetCrease _crease;

    // The face normals of the polygons met lately: a point's faces are
    // mostly those of points met shortly before (a grid's row above).
    struct CachedFace {
        int polygon;
        float unit[3];
    };
    static constexpr std::size_t FaceCacheSize = 4096;  // a power of 2
    std::vector<CachedFace> _faceCache;
    // The smoothed normals made at the point so far, by their sums: corners
    // whose nearby faces add up to the same sum share the work.
    struct Smoothed {
        ZylFacetVec3 sum;
        float unit[3];
    };
    static constexpr std::size_t SmoothedLimit = 8;
    Smoothed _smoothed[SmoothedLimit];
    // Scratch of one point: its slots' face normals, its clusters.
    std::vector<float> _faces;
    std::vector<ZylFacetVec3> _clusterSum;
    std::vector<float> _clusterSeed;
    std::vector<int> _clusterOfSlot;
};

#endif
