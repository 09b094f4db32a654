#ifndef ZYL_TEST_COIN_READ_BACK_H
#define ZYL_TEST_COIN_READ_BACK_H

// Reads a VRML 1.0 file with Coin, an independent reader, and records what a
// walk of the scene (SoCallbackAction, every USE walked again) meets: the
// shape nodes, the triangles of the face sets, the segments of the line sets,
// the points of the point sets, the placed cylinders, and the first face set
// and perspective camera as they were read.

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

    // Shape nodes met by the walk.
    long faceSets = 0;
    long lineSets = 0;
    long pointSets = 0;
    // The coordIndex of the first IndexedFaceSet met.
    std::vector<int> firstFaceIndices;
    // The position field of the first PerspectiveCamera met, if any.
    bool hasCamera = false;
    float cameraPosition[3] = {0, 0, 0};
};

CoinReadBack ReadBackWithCoin(const std::string &path);

// Releases Coin's own allocations (so that they are not reported as leaks);
// call once, after the last read.
void FinishCoin();

#endif
