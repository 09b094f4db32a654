// The small vector arithmetic the facet list's phases share: differences of
// float points taken in double, dot and cross products, and normalising to a
// float unit vector.
#ifndef ZYL_FACET_VECTOR_H
#define ZYL_FACET_VECTOR_H

#include <cmath>

// Plain (not zeroed) so that arrays of it cost nothing to make.
struct ZylFacetVec3 {
    double x, y, z;
};

inline ZylFacetVec3 ZylFacetSub(const float *a, const float *b) {
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}
inline double ZylFacetDot(const ZylFacetVec3 &a, const ZylFacetVec3 &b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double ZylFacetDot(const float *a, const float *b) {
    return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2];
}
inline ZylFacetVec3 ZylFacetCross(const ZylFacetVec3 &a, const ZylFacetVec3 &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline bool ZylFacetIsZero(const float *n) { return n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f; }

// Unit vector as floats; false (and 0 0 0) when it has no direction.
inline bool ZylFacetNormalised(const ZylFacetVec3 &v, float out[3]) {
    const double squared = ZylFacetDot(v, v);
    if (!(squared > 0) || !(squared < HUGE_VAL)) {
        out[0] = out[1] = out[2] = 0.0f;
        return false;
    }
    const double inverse = 1 / std::sqrt(squared);
    out[0] = static_cast<float>(v.x * inverse);
    out[1] = static_cast<float>(v.y * inverse);
    out[2] = static_cast<float>(v.z * inverse);
    return true;
}

#endif
