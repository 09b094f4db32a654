// The import's estimate of the bytes its reps take, and the budget that
// stops a scene whose reps would take more.

#include "ImportTestSupport.h"
#include "QvRepBudget.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSurfacicRep.h"
#include "ZylVrmlImport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Status = ZylVrmlImportStatus;

// The estimated bytes of every distinct rep under `bag` (the bag itself not
// counted: the import's root bag is made before the budget starts).
long long EstimateBelow(const Zyl3DBagRep &bag, std::set<const ZylRep *> &seen) {
    long long bytes = 0;
    for (int i = 0; i < bag.GetChildCount(); ++i) {
        const ZylRep *child = bag.GetChild(i);
        if (!child || !seen.insert(child).second) continue;
        bytes += QvRepBudget::EstimatedBytes(*child);
        if (child->IsAKindOf("Zyl3DBagRep"))
            bytes += EstimateBelow(static_cast<const Zyl3DBagRep &>(*child), seen);
    }
    return bytes;
}

// A face set of `n` x `n` quads on (n+1)^2 points.
std::string QuadGrid(int n) {
    std::string points, indices;
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) points += std::to_string(x) + " " + std::to_string(y) + " 0,";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int a = y * (n + 1) + x;
            indices += std::to_string(a) + "," + std::to_string(a + 1) + "," +
                       std::to_string(a + n + 2) + "," + std::to_string(a + n + 1) + ",-1,";
        }
    return "Separator { Coordinate3 { point [" + points + "] } IndexedFaceSet { coordIndex [" +
           indices + "] } }";
}

}  // namespace

// Each use under its own Material shares nothing: the reps triple with every
// level. The budget counts each distinct rep once, shared ones included: a
// budget of exactly the scene's estimate imports it, one byte less does not.
TEST(ImportMemory, BudgetCountsEveryDistinctRepOnce) {
    const std::string scenes[] = {ExpandingLevels(6), DoublingLevels("Separator", 6), QuadGrid(30)};
    for (const std::string &body : scenes) {
        const std::string path = VrmlScratchFile(body, "_estimate");
        ZylVrmlImportResult whole = ZylImportVrml(path, ZylVrmlImportOptions());
        ASSERT_EQ(Status::Imported, whole.status);
        std::set<const ZylRep *> seen;
        const long long estimate = EstimateBelow(*whole.Root(), seen);
        ASSERT_GT(estimate, 0);

        ZylVrmlImportOptions exact;
        exact.maxImportBytes = estimate;
        EXPECT_EQ(Status::Imported, ZylImportVrml(path, exact).status);
        ZylVrmlImportOptions short_;
        short_.maxImportBytes = estimate - 1;
        const ZylVrmlImportResult refused = ZylImportVrml(path, short_);
        EXPECT_EQ(Status::TooLarge, refused.status);
        EXPECT_EQ("scene too large: more than " + std::to_string(estimate - 1) + " bytes of reps",
                  refused.reason);
        EXPECT_EQ(nullptr, refused.Root());
    }
}

// A surfacic rep's estimate covers at least what the grid's arrays must
// hold, however its faces store their triangles (3 floats per point and per
// normal, one index or more per triangle), and not much more than three
// indices per triangle would.
TEST(ImportMemory, EstimateCoversTheFaceSetsArrays) {
    for (int n : {1, 10, 120}) {
        SCOPED_TRACE(n);
        const std::string path = VrmlScratchFile(QuadGrid(n), "_arrays");
        ZylVrmlImportResult result = ZylImportVrml(path, ZylVrmlImportOptions());
        ASSERT_EQ(Status::Imported, result.status);
        std::vector<DrawnRep> surfaces = DrawnReps(result.Root(), "ZylSurfacicRep");
        ASSERT_EQ(1u, surfaces.size());
        const long long points = 1LL * (n + 1) * (n + 1), triangles = 2LL * n * n;
        const long long estimate = QvRepBudget::EstimatedBytes(*surfaces[0].rep);
        EXPECT_GE(estimate, 24 * points + 4 * triangles);
        EXPECT_LE(estimate, 2 * (24 * points + 12 * triangles) + 4096);
    }
}

// The file of a few kilobytes that describes 3^60 distinct cubes ends within
// a raised budget, without taking the memory it describes; the tool names the
// limit it passed.
TEST(ImportMemory, ToolStopsAtItsImportBudget) {
    const std::string path = VrmlScratchFile(ExpandingLevels(60), "_budget");
    const std::string err = path + ".err";
    const CommandRun run = RunTool("info --max-import-bytes 20000000 " + path, "", err);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(path + ": not imported (scene too large: more than 20000000 bytes of reps)\n",
              run.out);
    EXPECT_NE(std::string::npos,
              ReadFile(err).find("scene too large: more than 20000000 bytes of reps\n"));
    const CommandRun wrong = RunTool("info --max-import-bytes 0 " + path, "", err);
    EXPECT_EQ(2, wrong.status);
}
