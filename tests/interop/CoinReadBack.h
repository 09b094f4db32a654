#ifndef ZYL_TEST_COIN_READ_BACK_H
#define ZYL_TEST_COIN_READ_BACK_H

// Reads a VRML 1.0 file with Coin, an independent reader, and records what a
// walk of the scene generates: the triangles of the face sets, the segments of
// the line sets, the points of the point sets and the placed cylinders.

#include <string>
#include <vector>

struct CoinCylinder {
    float centre[3];  // world position of the cylinder's origin
    float axis[3];    // world direction of its Y axis, unit length
    float radius;
    float height;
};

struct CoinReadBack {
    bool read = false;                  // SoDB::readAll returned a scene
    std::vector<std::string> messages;  // every read or debug error Coin posted
    long triangles = 0;
    long segments = 0;
    long points = 0;
    std::vector<CoinCylinder> cylinders;
};

CoinReadBack ReadBackWithCoin(const std::string &path);

// Releases Coin's own allocations (so that they are not reported as leaks);
// call once, after the last read.
void FinishCoin();

#endif
