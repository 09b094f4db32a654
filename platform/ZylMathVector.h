// Stand-in for the host platform's single-precision geometry types: vectors,
// points and unit directions in 3D, with the few operations the system uses.
#ifndef ZYL_MATH_VECTOR_H
#define ZYL_MATH_VECTOR_H

class ZylMathPointf;

class ZylMathVectorf {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    ZylMathVectorf() = default;
    ZylMathVectorf(float ix, float iy, float iz) : x(ix), y(iy), z(iz) {}
    explicit ZylMathVectorf(const float coords[3]) : x(coords[0]), y(coords[1]), z(coords[2]) {}
    explicit ZylMathVectorf(const ZylMathPointf &point);

    void GetCoord(float coords[3]) const {
        coords[0] = x;
        coords[1] = y;
        coords[2] = z;
    }
    void SetCoord(float ix, float iy, float iz) {
        x = ix;
        y = iy;
        z = iz;
    }

    // Euclidean length, computed in double precision.
    double Norm() const;
    // Scales to unit length; a zero vector stays zero. Returns the former length.
    double Normalize();

    float Dot(const ZylMathVectorf &v) const { return x * v.x + y * v.y + z * v.z; }
    ZylMathVectorf Cross(const ZylMathVectorf &v) const {
        return ZylMathVectorf(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }

    ZylMathVectorf operator+(const ZylMathVectorf &v) const {
        return ZylMathVectorf(x + v.x, y + v.y, z + v.z);
    }
    ZylMathVectorf operator-(const ZylMathVectorf &v) const {
        return ZylMathVectorf(x - v.x, y - v.y, z - v.z);
    }
    ZylMathVectorf operator-() const { return ZylMathVectorf(-x, -y, -z); }
    ZylMathVectorf operator*(float s) const { return ZylMathVectorf(x * s, y * s, z * s); }
    ZylMathVectorf &operator+=(const ZylMathVectorf &v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    ZylMathVectorf &operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const ZylMathVectorf &v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const ZylMathVectorf &v) const { return !(*this == v); }
};

inline ZylMathVectorf operator*(float s, const ZylMathVectorf &v) { return v * s; }

class ZylMathPointf {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    ZylMathPointf() = default;
    ZylMathPointf(float ix, float iy, float iz) : x(ix), y(iy), z(iz) {}
    explicit ZylMathPointf(const float coords[3]) : x(coords[0]), y(coords[1]), z(coords[2]) {}
    explicit ZylMathPointf(const ZylMathVectorf &v) : x(v.x), y(v.y), z(v.z) {}

    void GetCoord(float coords[3]) const {
        coords[0] = x;
        coords[1] = y;
        coords[2] = z;
    }
    void SetCoord(float ix, float iy, float iz) {
        x = ix;
        y = iy;
        z = iz;
    }

    ZylMathPointf operator+(const ZylMathVectorf &v) const {
        return ZylMathPointf(x + v.x, y + v.y, z + v.z);
    }
    ZylMathPointf operator-(const ZylMathVectorf &v) const {
        return ZylMathPointf(x - v.x, y - v.y, z - v.z);
    }
    ZylMathVectorf operator-(const ZylMathPointf &p) const {
        return ZylMathVectorf(x - p.x, y - p.y, z - p.z);
    }
    bool operator==(const ZylMathPointf &p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const ZylMathPointf &p) const { return !(*this == p); }
};

inline ZylMathVectorf::ZylMathVectorf(const ZylMathPointf &p) : x(p.x), y(p.y), z(p.z) {}

// A unit vector. Built from a vector it takes that vector's direction; from a
// zero vector it stays the zero vector (there is no direction to take).
class ZylMathDirectionf : public ZylMathVectorf {
public:
    ZylMathDirectionf() : ZylMathVectorf(1.0f, 0.0f, 0.0f) {}
    ZylMathDirectionf(float ix, float iy, float iz) : ZylMathVectorf(ix, iy, iz) { Normalize(); }
    explicit ZylMathDirectionf(const ZylMathVectorf &v) : ZylMathVectorf(v) { Normalize(); }
};

#endif
