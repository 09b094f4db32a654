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
    // `byPairs`: a point of up to ExactSmoothingLimit faces, no two of which
    // are within the crease angle, gives each corner its own face's normal
    // without the per-corner sums (the same normals, bit for bit; false
    // only to compare the two ways).
    ZylFacetSmoother(const ZylFacetPolygons &polygons, const ZylFacetCrease &crease,
                     bool byPairs = true);

    // Smooths one special point over its corners' slots: each slot holds the
    // corner's polygon (computed normal) or -(given normal + 2).
    void Smooth(const int *slots, int count, ZylFacetCornerNormals &out);

private:
    // Whether no two of the slots' faces (computed, not degenerate) are
    // within the crease angle: then nothing is smoothed at the point.
    bool FacesApart(const int *slots, std::size_t count) const;
    // The face normal of polygon `polygon` made unit length again, as a
    // corner that no other face joins takes it.
    const float *ApartNormal(int polygon, const float *face, float scratch[3]);

    const ZylFacetPolygons &_polygons;
    const ZylFacetCrease _crease;
    const bool _byPairs;

    // The face normals of the polygons met lately: a point's faces are
    // mostly those of points met shortly before (a grid's row above).
    struct CachedFace {
        int polygon;
        bool ownMade;   // whether `own` is made
        float unit[3];  // the face normal
        float own[3];   // the face normal normalised once more (or as it is)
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
