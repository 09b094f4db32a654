#ifndef ZYL_VECTOR3_H
#define ZYL_VECTOR3_H

// A 3D vector in double precision and the few operations that the writers,
// the summary and the renderer compute placements, normals and extents with.
// Every layer reaches it; it needs the standard library only.

#include <cmath>

struct ZylVector3 {
    double x = 0.0, y = 0.0, z = 0.0;

    ZylVector3() = default;
    constexpr ZylVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    // From three consecutive floats or doubles (a vertex of a coordinate array).
    template <class T>
    static ZylVector3 From(const T *v) {
        return ZylVector3(v[0], v[1], v[2]);
    }

    template <class T>
    void CopyTo(T *out) const {
        out[0] = static_cast<T>(x);
        out[1] = static_cast<T>(y);
        out[2] = static_cast<T>(z);
    }

    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double &operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};

inline ZylVector3 operator+(const ZylVector3 &a, const ZylVector3 &b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline ZylVector3 operator-(const ZylVector3 &a, const ZylVector3 &b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline ZylVector3 operator-(const ZylVector3 &a) { return {-a.x, -a.y, -a.z}; }
inline ZylVector3 operator*(double s, const ZylVector3 &a) { return {s * a.x, s * a.y, s * a.z}; }
inline ZylVector3 operator*(const ZylVector3 &a, double s) { return {a.x * s, a.y * s, a.z * s}; }

inline double ZylDot(const ZylVector3 &a, const ZylVector3 &b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline ZylVector3 ZylCross(const ZylVector3 &a, const ZylVector3 &b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double ZylLength(const ZylVector3 &a) { return std::sqrt(ZylDot(a, a)); }

// Scales `v` to unit length; false, with `v` unchanged, when it has no
// usable direction (zero, tiny or not finite length).
inline bool ZylNormalize(ZylVector3 &v) {
    const double length = ZylLength(v);
    if (!(length > 1e-300) || !std::isfinite(length)) return false;
    v = {v.x / length, v.y / length, v.z / length};
    return true;
}

// A unit vector perpendicular to the unit vector `u` (any one will do, for
// a round cross-section or an axis to turn about).
inline ZylVector3 ZylPerpendicular(const ZylVector3 &u) {
    ZylVector3 p = ZylCross(u, std::fabs(u.x) < 0.9 ? ZylVector3(1, 0, 0) : ZylVector3(0, 1, 0));
    ZylNormalize(p);
    return p;
}

#endif
