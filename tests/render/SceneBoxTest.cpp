// The box the render frames on comes from the box-only walk of the scene
// summary, which places each vertex of a face once: its boxes must be those
// of the full summary (the one `zylvrml info` prints) bit for bit.

#include <gtest/gtest.h>

#include "MessageCapture.h"
#include "RenderTestSupport.h"
#include "Zyl3DFaceGP.h"
#include "ZylSceneSummary.h"
#include "ZylVrml.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// The boxes and the result of both walks; empty when they agree bit for bit.
std::string BoxDifferences(const ZylRep *root, long long budget = kZylSummaryDefaultBudget) {
    ZylSceneSummary full, box;
    const bool fullWalked = ZylSummarizeScene(root, full, budget);
    const bool boxWalked = ZylSummarizeSceneBox(root, box, budget);
    std::ostringstream out;
    if (fullWalked != boxWalked) out << "walked " << fullWalked << " against " << boxWalked << "\n";
    if (full.empty != box.empty) out << "empty " << full.empty << " against " << box.empty << "\n";
    const std::pair<const char *, const double *> pairs[][2] = {
        {{"box", full.bbox}, {"", box.bbox}},
        {{"surfaces", full.surfaceBox}, {"", box.surfaceBox}},
        {{"wires", full.wireBox}, {"", box.wireBox}},
        {{"cones", full.coneBox}, {"", box.coneBox}},
        {{"cylinders", full.cylinderBox}, {"", box.cylinderBox}},
        {{"spheres", full.sphereBox}, {"", box.sphereBox}}};
    for (const auto &pair : pairs)
        for (int i = 0; i < 6; ++i)
            if (std::memcmp(&pair[0].second[i], &pair[1].second[i], sizeof(double)) != 0)
                out << pair[0].first << "[" << i << "] " << pair[0].second[i] << " against "
                    << pair[1].second[i] << "\n";
    return out.str();
}

// One face on its own vertices (3 floats each) with the given connectivity.
ZylSurfacicRep *FaceRep(const std::vector<float> &vertices, const std::vector<int> &triangles,
                        const std::vector<int> &strips, const std::vector<int> &stripLengths,
                        const std::vector<int> &fans, const std::vector<int> &fanLengths) {
    ZylSurfacicRep *rep = ZylSurfacicRep::CreateRep();
    rep->AddFace(new Zyl3DFaceGP(vertices.data(), int(vertices.size()), nullptr, 0,
                                 triangles.data(), int(triangles.size() / 3), strips.data(),
                                 int(stripLengths.size()), stripLengths.data(), fans.data(),
                                 int(fanLengths.size()), fanLengths.data()),
                 ExplicitColor(200, 200, 200));
    return rep;
}

TEST(RenderSceneBox, BoxWalkGivesTheSummaryBoxesOfEveryCorpusFile) {
    std::ifstream table(std::string(ZYL_CORPUS_DIR) + "/expectations.tsv");
    std::string line;
    int compared = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string file, reader;
        if (line.empty() || line[0] == '#' || !(fields >> file >> reader) || reader != "accepts")
            continue;
        MessageCapture messages;
        Zyl3DBagRep *root = ZylLoadVrml((std::string(ZYL_CORPUS_DIR) + "/" + file).c_str());
        if (!root) continue;
        ++compared;
        EXPECT_EQ("", BoxDifferences(root)) << file;
        // Ended part way, both walks stop at the same item.
        EXPECT_EQ("", BoxDifferences(root, 50)) << file << " with a budget of 50";
        root->Release();
    }
    EXPECT_GT(compared, 10);
}

// Where the order of the corners shows in the box: a NaN met first stays
// (the comparisons never replace it), one met later is passed over. NaN
// first in a fan but not in the strip before it, shared vertices (placed
// once by the box walk), corners off a vertex start, strips and fans too
// short to make a triangle, zeros of both signs, and a mirroring placement.
TEST(RenderSceneBox, CornerOrderAndNaNAsTheFullWalk) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char *name;
        std::vector<float> vertices;
        std::vector<int> triangles, strips, stripLengths, fans, fanLengths;
    };
    const std::vector<Case> cases = {
        {"zeros of both signs",
         {0.0f, 1, 0.0f, -0.0f, 2, -0.0f, 1, 0, 1, 2, 3, -0.0f},
         {0, 3, 6, 6, 3, 9},
         {},
         {},
         {},
         {}},
        {"NaN first in the fan, after the strip's first corner",
         {1, 1, 1, 0, -1, 2, nan, nan, nan, 2, -1, 0},
         {},
         {0, 3, 6, 9, 0},
         {3, 2},
         {6, 0, 3, 9},
         {4}},
        {"NaN at the first corner", {nan, 0, 0, 1, 2, 3, -1, -2, -3}, {0, 3, 6}, {}, {}, {}, {}},
        {"NaN later, corners off a vertex start",
         {1, 2, 3, nan, 0, -0.0f, 4, 5, 6, 7, 8, 9},
         {0, 4, 6, 1, 3, 7},
         {},
         {},
         {},
         {}},
    };
    for (const Case &c : cases)
        for (const Placement &placement :
             {Placement(), Placement::Translation(-0.0, 1, -0.0), Placement::Scale(-1, 1, 1)}) {
            Zyl3DBagRep *root = BagWith(placement);
            Zyl3DBagRep *again = BagWith(Placement::Scale(1, -1, 1));
            root->AddChild(
                FaceRep(c.vertices, c.triangles, c.strips, c.stripLengths, c.fans, c.fanLengths));
            again->AddChild(
                FaceRep(c.vertices, c.triangles, c.strips, c.stripLengths, c.fans, c.fanLengths));
            root->AddChild(again);
            EXPECT_EQ("", BoxDifferences(root)) << c.name;
            root->Release();
        }
}

}  // namespace
