// Whether a quadrilateral a, b, c, d turns left at each of its corners about
// its own (Newell) normal, so that a fan from its first corner covers it.
//
// A face set's quads are nearly all of a large mesh and each is tested once,
// so the test is written out in straight lines: every value is the double the
// plain loop over the corners would compute, in the same order of operations
// (a corner's Newell term (a - b) * (a + b) is taken as -(b - a) * (a + b),
// which IEEE negation keeps exact), and the four turns are combined without
// branches. Not a turn above 0 (a straight corner, a repeated point, a NaN)
// counts as a right turn.
#ifndef VRML97_QUAD_TURNS_H
#define VRML97_QUAD_TURNS_H

inline bool Vrml97QuadTurnsLeft(const float *a, const float *b, const float *c, const float *d) {
    const double ax = a[0], ay = a[1], az = a[2], bx = b[0], by = b[1], bz = b[2];
    const double cx = c[0], cy = c[1], cz = c[2], dx = d[0], dy = d[1], dz = d[2];
    // The edges, each from its corner to the next.
    const double e0x = bx - ax, e0y = by - ay, e0z = bz - az;
    const double e1x = cx - bx, e1y = cy - by, e1z = cz - bz;
    const double e2x = dx - cx, e2y = dy - cy, e2z = dz - cz;
    const double e3x = ax - dx, e3y = ay - dy, e3z = az - dz;
    // Newell's normal, summed from the first edge to the last.
    double nx = 0, ny = 0, nz = 0;
    nx -= e0y * (az + bz);
    ny -= e0z * (ax + bx);
    nz -= e0x * (ay + by);
    nx -= e1y * (bz + cz);
    ny -= e1z * (bx + cx);
    nz -= e1x * (by + cy);
    nx -= e2y * (cz + dz);
    ny -= e2z * (cx + dx);
    nz -= e2x * (cy + dy);
    nx -= e3y * (dz + az);
    ny -= e3z * (dx + ax);
    nz -= e3x * (dy + ay);
    // The turn from edge p to edge q: (p x q) . normal.
    const auto turn = [nx, ny, nz](double px, double py, double pz, double qx, double qy,
                                   double qz) {
        return (py * qz - pz * qy) * nx + (pz * qx - px * qz) * ny + (px * qy - py * qx) * nz;
    };
    const bool atA = turn(e3x, e3y, e3z, e0x, e0y, e0z) > 0;
    const bool atB = turn(e0x, e0y, e0z, e1x, e1y, e1z) > 0;
    const bool atC = turn(e1x, e1y, e1z, e2x, e2y, e2z) > 0;
    const bool atD = turn(e2x, e2y, e2z, e3x, e3y, e3z) > 0;
    return atA & atB & atC & atD;
}

#endif
