// A rep made by the facet list, written by the export (the surfacic maker in
// shared-buffer mode) and read back by Coin, an independent VRML 1.0 reader:
// Coin must read it without a message and draw the same triangles, corner
// for corner, with the same normals.

#include "CoinReadBack.h"
#include "FacetTriangles.h"
#include "ScratchPath.h"
#include "ZylFacetList.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"

#include <gtest/gtest.h>

#include <Inventor/SbLinear.h>
#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const ::testing::Environment *const coinEnvironment =
    ::testing::AddGlobalTestEnvironment(new CoinEnvironment);

// One corner: position and normal, rounded to the precision of the file.
using Corner = std::array<float, 6>;
using Triangle = std::array<Corner, 3>;

// The same triangle whichever corner it starts from (the winding is kept).
Triangle Canonical(Triangle t) {
    const auto first = std::min_element(t.begin(), t.end());
    std::rotate(t.begin(), first, t.end());
    return t;
}

Corner Round(const float p[3], const float n[3]) {
    Corner c;
    for (int k = 0; k < 3; ++k) {
        c[static_cast<std::size_t>(k)] = std::round(p[k] * 1e4f) / 1e4f;
        c[static_cast<std::size_t>(k) + 3] = std::round(n[k] * 1e4f) / 1e4f;
    }
    return c;
}

void CollectTriangle(void *data, SoCallbackAction *action, const SoPrimitiveVertex *a,
                     const SoPrimitiveVertex *b, const SoPrimitiveVertex *c) {
    const SbMatrix &model = action->getModelMatrix();
    Triangle t;
    const SoPrimitiveVertex *corners[3] = {a, b, c};
    for (int k = 0; k < 3; ++k) {
        SbVec3f p, n;
        model.multVecMatrix(corners[k]->getPoint(), p);
        model.multDirMatrix(corners[k]->getNormal(), n);
        n.normalize();
        t[static_cast<std::size_t>(k)] = Round(p.getValue(), n.getValue());
    }
    static_cast<std::vector<Triangle> *>(data)->push_back(Canonical(t));
}

std::vector<Triangle> CoinTriangles(const std::string &path) {
    std::vector<Triangle> triangles;
    ReadBackWithCoin(path, [&triangles](SoSeparator &root) {
        SoCallbackAction action;
        action.addTriangleCallback(SoShape::getClassTypeId(), CollectTriangle, &triangles);
        action.apply(&root);
    });
    return triangles;
}

std::vector<Triangle> RepCorners(const ZylSurfacicRep *rep) {
    std::vector<Triangle> triangles;
    for (const FacetTriangle &t : RepTriangles(rep)) {
        Triangle c;
        for (std::size_t k = 0; k < 3; ++k) c[k] = Round(t.p[k].data(), t.n[k].data());
        triangles.push_back(Canonical(c));
    }
    return triangles;
}

TEST(FacetExport, CoinReadsTheTrianglesOfTheRep) {
    // A folded strip of quads (smoothed across the shallow fold, not across
    // the sharp one), an L-shaped polygon for the tessellator, three colours
    // and a mirroring placement.
    const std::vector<float> points = {0, 0, 0, 1, 0, 0, 2, 0, 0.25f, 3, 0, 3,  //
                                       0, 1, 0, 1, 1, 0, 2, 1, 0.25f, 3, 1, 3,  //
                                       5, 0, 0, 7, 0, 0, 7, 1, 0,     6, 1, 0,  //
                                       6, 2, 0, 5, 2, 0};
    const int quads[3][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}};
    const int ell[6] = {8, 9, 10, 11, 12, 13};
    const ZylRGBA red = {255, 0, 0, 255}, green = {0, 255, 0, 255}, glass = {0, 0, 255, 100};
    const Zyl4x4Matrix mirror(ZylMathVectorf(-1, 0, 0), ZylMathVectorf(0, 1, 0),
                              ZylMathVectorf(0, 0, 1), ZylMathVectorf(0.5f, 0, 0));
    ZylFacetList list(1, 0.5f, mirror);
    list.SetPointList(static_cast<int>(points.size() / 3), points.data());
    list.AddPolygon(red, 4, quads[0], nullptr);
    list.AddPolygon(green, 4, quads[1], nullptr);
    list.AddPolygon(red, 4, quads[2], nullptr);
    list.AddPolygon(glass, 6, ell, nullptr);
    ZylSurfacicRep *rep = list.End(3);
    ASSERT_NE(nullptr, rep);
    ASSERT_EQ(3, rep->GetFaceCount());
    const std::vector<Triangle> expected = RepCorners(rep);
    ASSERT_EQ(10u, expected.size());

    setenv("ZylVrmlUnit", "mm", 1);  // the file in the rep's own units
    const std::string path = ScratchPath();
    ZylRep *reps[] = {rep};
    const int written = ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(path.c_str()), 0);
    unsetenv("ZylVrmlUnit");
    rep->Release();
    ASSERT_EQ(0, written);

    int faceSets = 0;
    const CoinReadBack read = ReadBackWithCoin(path, [&](SoSeparator &root) {
        faceSets = CoinCountOf(root, SoIndexedFaceSet::getClassTypeId());
    });
    EXPECT_TRUE(read.read);
    EXPECT_TRUE(read.messages.empty()) << read.messages.front();
    EXPECT_EQ(3, faceSets);
    std::vector<Triangle> found = CoinTriangles(path);
    std::vector<Triangle> wanted = expected;
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(wanted, found);
}

}  // namespace
