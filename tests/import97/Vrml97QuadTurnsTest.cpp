// The straight-line quad test decides as the loop over the corners it stands
// for, on random quads of every kind a file brings: general, on a small
// integer lattice (straight corners, repeated points, exact zeros), nearly
// flat, folded, far from the origin, and with infinities and NaNs.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Vrml97QuadTurns.h"

namespace {

// The test as a loop: the edges, Newell's normal of the outline, then the
// turn at each corner about it.
bool TurnsLeftByLoop(const float *const corner[4]) {
    double edge[4][3], normal[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const float *a = corner[k], *b = corner[(k + 1) & 3];
        for (int i = 0; i < 3; ++i) edge[k][i] = static_cast<double>(b[i]) - a[i];
        normal[0] += (static_cast<double>(a[1]) - b[1]) * (static_cast<double>(a[2]) + b[2]);
        normal[1] += (static_cast<double>(a[2]) - b[2]) * (static_cast<double>(a[0]) + b[0]);
        normal[2] += (static_cast<double>(a[0]) - b[0]) * (static_cast<double>(a[1]) + b[1]);
    }
    for (int k = 0; k < 4; ++k) {
        const double *e1 = edge[(k + 3) & 3], *e2 = edge[k];
        const double turn = (e1[1] * e2[2] - e1[2] * e2[1]) * normal[0] +
                            (e1[2] * e2[0] - e1[0] * e2[2]) * normal[1] +
                            (e1[0] * e2[1] - e1[1] * e2[0]) * normal[2];
        if (!(turn > 0)) return false;
    }
    return true;
}

enum class QuadKind { General, Lattice, NearlyStraight, Repeated, Halfway, NotFinite };

// Fills the quad's twelve coordinates.
void MakeQuad(QuadKind kind, std::mt19937 &random, float xyz[12]) {
    static const float straightQuad[12] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 1, 1, 0};
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> small(-2, 2), corner(0, 3), pick(0, 9);
    for (int i = 0; i < 12; ++i) {
        switch (kind) {
        case QuadKind::General:
            xyz[i] = unit(random);
            break;
        case QuadKind::Lattice:
            xyz[i] = static_cast<float>(small(random));
            break;
        case QuadKind::NearlyStraight:
            // Straight at its second corner, every corner moved a little.
            xyz[i] = straightQuad[i] + 1e-6f * unit(random);
            break;
        case QuadKind::Repeated:
            xyz[i] = unit(random);
            break;
        case QuadKind::Halfway:
            xyz[i] = 1000.0f * unit(random);
            break;
        case QuadKind::NotFinite:
            xyz[i] = pick(random) == 0   ? std::numeric_limits<float>::infinity()
                     : pick(random) == 0 ? std::numeric_limits<float>::quiet_NaN()
                                         : unit(random);
            break;
        }
    }
    if (kind == QuadKind::Halfway)
        // The second corner halfway from the first to the third, as far
        // off their line as its rounding to floats puts it: its turn is
        // below the rounding of the products it is made of.
        for (int i = 0; i < 3; ++i) xyz[3 + i] = 0.5f * (xyz[i] + xyz[6 + i]);
    if (kind == QuadKind::Repeated) {
        // One corner repeats another's point.
        const int to = corner(random), from = corner(random);
        for (int i = 0; i < 3; ++i) xyz[3 * to + i] = xyz[3 * from + i];
    }
}

TEST(Vrml97QuadTurns, DecidesAsTheLoopOverTheCorners) {
    std::mt19937 random(97);
    for (const QuadKind kind : {QuadKind::General, QuadKind::Lattice, QuadKind::NearlyStraight,
                                QuadKind::Repeated, QuadKind::Halfway, QuadKind::NotFinite}) {
        long left = 0, other = 0;
        for (int n = 0; n < 100000; ++n) {
            float xyz[12];
            MakeQuad(kind, random, xyz);
            const float *const corner[4] = {xyz, xyz + 3, xyz + 6, xyz + 9};
            const bool expected = TurnsLeftByLoop(corner);
            ASSERT_EQ(Vrml97QuadTurnsLeft(corner[0], corner[1], corner[2], corner[3]), expected)
                << "kind " << static_cast<int>(kind) << ", quad " << n;
            ++(expected ? left : other);
        }
        // Each kind brings quads of both sides.
        EXPECT_GT(left, 0) << "kind " << static_cast<int>(kind);
        EXPECT_GT(other, 0) << "kind " << static_cast<int>(kind);
    }
}

TEST(Vrml97QuadTurns, TurnsOfPlainQuads) {
    const float square[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float dart[12] = {0, 0, 0, 2, 1, 0, 0, 2, 0, 0.5f, 1, 0};  // reflex at the last
    const float bowTie[12] = {0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 1, 0};
    const float straight[12] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 1, 1, 0};  // straight at the second
    const auto left = [](const float *q) { return Vrml97QuadTurnsLeft(q, q + 3, q + 6, q + 9); };
    EXPECT_TRUE(left(square));
    EXPECT_FALSE(left(dart));
    EXPECT_FALSE(left(bowTie));
    EXPECT_FALSE(left(straight));
    // Clockwise about its own normal is still a left turn at every corner.
    const float reversed[12] = {0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_TRUE(left(reversed));
}

}  // namespace
