#ifndef ZYL_TEST_EXPECTED_GEOMETRY_H
#define ZYL_TEST_EXPECTED_GEOMETRY_H

// What an export of platform reps should put in the file, counted from the
// platform objects themselves: triangles of the faces, line segments, points
// and placed cylinders, in world coordinates of the written file (metres).

#include <vector>

#include "CoinReadBack.h"

class ZylRep;

struct ExpectedGeometry {
    long triangles = 0;
    long segments = 0;
    long points = 0;
    std::vector<CoinCylinder> cylinders;
};

// The reps as ZylSaveVrml writes them with the default unit (0.001).
ExpectedGeometry CountExported(const std::vector<ZylRep *> &reps, bool saveEdges);

#endif
