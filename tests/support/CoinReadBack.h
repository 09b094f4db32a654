#ifndef ZYL_TEST_COIN_READ_BACK_H
#define ZYL_TEST_COIN_READ_BACK_H

// Reads a VRML 1.0 file with Coin, an independent reader, and records what a
// walk of the scene generates: the triangles of the face sets, the segments of
// the line sets, the points of the point sets and the placed cylinders. A test
// that looks for more inspects the scene itself while it is alive.

#include <gtest/gtest.h>

#include <functional>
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

class SoNode;
class SoSeparator;
class SoType;

// Reads path with Coin, Coin's messages collected, and walks the scene; then
// hands it to inspect (when given) before it is released.
CoinReadBack ReadBackWithCoin(const std::string &path,
                              const std::function<void(SoSeparator &root)> &inspect = nullptr);

// The number of paths from root to nodes of the type (a USE counts again).
int CoinCountOf(SoNode &root, SoType type);
// The first node of the type below root, or null.
SoNode *CoinFirst(SoNode &root, SoType type);

// Releases Coin's own allocations (so that they are not reported as leaks);
// call once, after the last read.
void FinishCoin();

// A GoogleTest environment that calls FinishCoin after the program's last
// test; a test program that reads with Coin registers it once:
//   ::testing::AddGlobalTestEnvironment(new CoinEnvironment);
class CoinEnvironment : public ::testing::Environment {
public:
    void TearDown() override { FinishCoin(); }
};

#endif
