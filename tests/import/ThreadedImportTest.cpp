// The import on every core gives the scene of the import on one: the .glb
// and .wrl files converted from it are the same bytes (the .wrl's DEF names,
// taken from addresses, renamed in order of appearance) and the messages are
// the same, in the same order, for the corpus, for a large creased grid
// whose facet list is ended on several threads and for files of thousands
// of small face sets ended beside the traversal; a budget stops both at the
// same place.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ImportTestSupport.h"
#include "QvRepBudget.h"
#include "QvThreadPool.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSurfacicRep.h"
#include "ZylUnicodeString.h"
#include "ZylVisMapping.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

namespace {

namespace fs = std::filesystem;

// The names written for shared reps come from their addresses: each becomes
// "_N", N counting the names in order of first appearance.
std::string WithNamesInOrder(const std::string &text) {
    static const std::regex address("_0x[0-9a-f]+");
    std::map<std::string, int> numbers;
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it) {
        out.append(from, text.cbegin() + it->position());
        const auto found = numbers.emplace(it->str(), static_cast<int>(numbers.size())).first;
        out += "_" + std::to_string(found->second);
        from = text.cbegin() + it->position() + it->length();
    }
    out.append(from, text.cend());
    return out;
}

struct Converted {
    bool imported = false;
    std::string glb, wrl;
    // The status, reason and every message, one a line, in order.
    std::string outcome;
};

// The limits of an import: its budgets of bytes and of reps.
struct Limits {
    long long bytes = ZylVrmlImportOptions().maxImportBytes;
    long reps = ZylVrmlImportOptions().repLimit;
};

Converted ImportAndConvert(const std::string &path, unsigned threads, const std::string &out,
                           const Limits &limits) {
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    options.lenient = true;
    options.texturesByContent = true;
    options.threads = threads;
    options.maxImportBytes = limits.bytes;
    options.repLimit = limits.reps;
    ZylVrmlImportResult result = ZylImportVrml(path, options);
    Converted converted;
    converted.outcome =
        std::to_string(static_cast<int>(result.status)) + " " + result.reason + "\n";
    for (const ZylVrmlMessage &message : result.messages)
        converted.outcome +=
            message.file + ":" + std::to_string(message.line) + ": " + message.text;
    if (result.status != ZylVrmlImportStatus::Imported) return converted;
    converted.imported = true;
    ZylRep *reps[] = {result.Root()};
    EXPECT_EQ(0, ZylSaveGltf(reps, 1, ZylUnicodeString((out + ".glb").c_str()), 1));
    EXPECT_EQ(0, ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString((out + ".wrl").c_str()), 0));
    converted.glb = ReadFile(out + ".glb");
    converted.wrl = WithNamesInOrder(ReadFile(out + ".wrl"));
    return converted;
}

// What the import on one thread and on all gives, within the limits.
void ExpectSameOnOneAndAll(const std::string &path, const Limits &limits = Limits()) {
    SCOPED_TRACE(path);
    const std::string out = ScratchPath("_threads");
    const Converted one = ImportAndConvert(path, 1, out + "_one", limits);
    const Converted all = ImportAndConvert(path, 0, out + "_all", limits);
    EXPECT_EQ(one.outcome, all.outcome);
    ASSERT_EQ(one.imported, all.imported);
    if (!one.imported) return;
    EXPECT_FALSE(one.glb.empty());
    EXPECT_TRUE(one.glb == all.glb) << "the .glb files differ";
    EXPECT_TRUE(one.wrl == all.wrl) << "the .wrl files differ";
}

std::vector<std::string> CorpusFiles(const fs::path &folder, std::uintmax_t leastBytes) {
    std::vector<std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().string();
        if (entry.is_regular_file() && name.find(".wr") != std::string::npos &&
            entry.file_size() >= leastBytes)
            files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A grid of side x side points, bumped and ridged so that many of its
// points are creased, coloured per face, as VRML 1.0.
std::string CreasedGrid(int side) {
    std::string text = "Separator { Coordinate3 { point [";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double z = 0.3 * std::sin(0.7 * x) * std::cos(0.4 * y) + (y % 6 == 3 ? 0.8 : 0);
            text += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ",";
        }
    text += "] } Material { diffuseColor [1 0 0, 0 1 0, 0 0 1] } "
            "MaterialBinding { value PER_FACE_INDEXED } IndexedFaceSet { coordIndex [";
    std::string materials;
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const int a = y * side + x;
            text += std::to_string(a) + "," + std::to_string(a + 1) + "," +
                    std::to_string(a + side + 1) + "," + std::to_string(a + side) + ",-1,";
            materials += std::to_string(y % 3) + ",";
        }
    return text + "] materialIndex [" + materials + "] } }";
}

// A scratch file holding `text` as it is (its header included).
std::string TextFile(const std::string &text, const std::string &suffix) {
    const std::string path = ScratchPath(suffix + ".wrl");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The (side + 1)^2 points of mesh `m`: a grid bumped its own way.
std::string BumpedPoints(int side, int m) {
    std::string points;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x)
            points += std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(0.2 * std::sin(0.9 * x + m) * std::cos(0.5 * y)) + ",";
    return points;
}

// `count` small meshes (a bumped grid of 2 x side x side triangles each,
// some quads, some per-face colours), each under a Separator with a
// Translation or a Transform; every tenth is DEF'd and used again at the
// next place, every `textureEvery`-th has a Texture2 of a file that is not
// there (which the import warns about, in order), as VRML 1.0.
std::string ManyMeshes(int count, int side, int textureEvery = 50) {
    std::string text = "#VRML V1.0 ascii\nSeparator {\n";
    for (int m = 0; m < count; ++m) {
        text += "Separator { ";
        text += m % 2 ? "Translation { translation " + std::to_string(m % 37) + " " +
                            std::to_string(m / 37) + " 0 } "
                      : "Transform { rotation 0 0 1 " + std::to_string(0.01 * m) +
                            " translation 0 " + std::to_string(m) + " 1 } ";
        if (m % textureEvery == textureEvery - 1)
            text += "Texture2 { filename \"missing" + std::to_string(m) + ".png\" } ";
        if (m % 10 == 0) text += "DEF Part" + std::to_string(m) + " ";
        text += "Separator { Coordinate3 { point [";
        text += BumpedPoints(side, m);
        text += "] } ";
        if (m % 3 == 0)
            text += "Material { diffuseColor [1 0 0, 0 1 0] } "
                    "MaterialBinding { value PER_FACE } ";
        if (m % 4 == 1) text += "ShapeHints { vertexOrdering CLOCKWISE creaseAngle 1.2 } ";
        // A face set that makes nothing (its indices lie past the points).
        if (m % 13 == 5) text += "IndexedFaceSet { coordIndex [0, 1, 99999, -1] } ";
        text += "IndexedFaceSet { coordIndex [";
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int a = y * (side + 1) + x, b = a + 1, c = a + side + 2, d = a + side + 1;
                if ((x + y + m) % 5 == 0)
                    text += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) +
                            "," + std::to_string(d) + ",-1,";
                else
                    text += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) +
                            ",-1," + std::to_string(a) + "," + std::to_string(c) + "," +
                            std::to_string(d) + ",-1,";
            }
        text += "] } ";
        // Two face sets as levels of detail, a polygon of 100 corners (more
        // than a face set made beside the traversal takes).
        if (m % 19 == 4)
            text += "LOD { range [5] IndexedFaceSet { coordIndex [0, 1, 2, -1] } "
                    "IndexedFaceSet { coordIndex [0, 2, 3, -1] } } ";
        if (m % 17 == 3) {
            text += "Separator { Coordinate3 { point [";
            for (int k = 0; k < 100; ++k)
                text += std::to_string(std::cos(0.0628 * k)) + " " +
                        std::to_string(std::sin(0.0628 * k)) + " 0,";
            text += "] } IndexedFaceSet { coordIndex [";
            for (int k = 0; k < 100; ++k) text += std::to_string(k) + ",";
            text += "-1] } } ";
        }
        text += "} ";
        if (m % 10 == 0) text += "Translation { translation 0 0 3 } USE Part" + std::to_string(m);
        text += " }\n";
    }
    return text + "}\n";
}

// The same shapes as VRML97: IndexedFaceSets under Transforms, DEF/USE.
std::string ManyMeshes97(int count, int side) {
    std::string text = "#VRML V2.0 utf8\n";
    for (int m = 0; m < count; ++m) {
        text += "Transform { translation " + std::to_string(m % 41) + " " + std::to_string(m / 41) +
                " 0 children [ ";
        if (m % 10 == 0) text += "DEF Part" + std::to_string(m) + " ";
        text += "Shape { appearance Appearance { material Material { diffuseColor 0.2 0.5 " +
                std::to_string((m % 7) / 7.0) + " } } geometry IndexedFaceSet { ";
        if (m % 4 == 1) text += "ccw FALSE creaseAngle 1.2 ";
        if (m % 3 == 0)
            text += "solid FALSE colorPerVertex FALSE color Color { color [1 0 0, 0 1 0] } ";
        text += "coord Coordinate { point [";
        text += BumpedPoints(side, m);
        text += "] } coordIndex [";
        std::string colours;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int a = y * (side + 1) + x, b = a + 1, c = a + side + 2, d = a + side + 1;
                text += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) +
                        "," + std::to_string(d) + ",-1,";
                colours += std::to_string((x + y) % 2) + " ";
            }
        text += "] ";
        if (m % 3 == 0) text += "colorIndex [" + colours + "] ";
        text += "} } ";
        if (m % 10 == 0)
            text += "Transform { translation 0 0 3 children USE Part" + std::to_string(m) + " } ";
        text += "] }\n";
    }
    return text;
}

}  // namespace

TEST(ThreadedImport, CorpusConvertsToTheSameBytes) {
    const std::vector<std::string> files = CorpusFiles(ZYL_CORPUS_DIR, 0);
    ASSERT_FALSE(files.empty()) << "no corpus under " << ZYL_CORPUS_DIR;
    for (const std::string &file : files) ExpectSameOnOneAndAll(file);
}

// Every file of the VRML97 corpus: its face sets go to the pool's threads
// whatever the file's size. In four shards (every fourth file), so that
// each stays well within a test's time in the sanitizer builds.
class ThreadedImport97 : public ::testing::TestWithParam<int> {};

TEST_P(ThreadedImport97, CorpusConvertsToTheSameBytes) {
    const std::vector<std::string> files = CorpusFiles(ZYL_CORPUS97_DIR, 0);
    ASSERT_FALSE(files.empty()) << "no corpus under " << ZYL_CORPUS97_DIR;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < files.size(); i += 4)
        ExpectSameOnOneAndAll(files[i]);
}

INSTANTIATE_TEST_SUITE_P(Shards, ThreadedImport97, ::testing::Range(0, 4));

TEST(ThreadedImport, LargeCreasedGridConvertsToTheSameBytes) {
    ExpectSameOnOneAndAll(VrmlScratchFile(CreasedGrid(200), "_creased"));
}

TEST(ThreadedImport, ThousandsOfSmallFaceSetsConvertToTheSameBytes) {
    ExpectSameOnOneAndAll(TextFile(ManyMeshes(2000, 6), "_many"));
    ExpectSameOnOneAndAll(TextFile(ManyMeshes97(2000, 6), "_many97"));
}

// A byte or rep budget that the shapes reach part way stops the import on every
// core where it stops on one: the same messages (the missing textures'
// warnings of every other shape tell how far the traversal went) and the
// same reason; a budget above what the whole file takes stops neither.
TEST(ThreadedImport, ByteBudgetStopsAtTheSamePlace) {
    const std::string many = TextFile(ManyMeshes(400, 6, 2), "_budget");
    const std::string many97 = TextFile(ManyMeshes97(400, 6), "_budget97");
    for (long long bytes : {200000LL, 1000000LL, 3000000LL, 12000000LL}) {
        SCOPED_TRACE(bytes);
        Limits limits;
        limits.bytes = bytes;
        ExpectSameOnOneAndAll(many, limits);
        ExpectSameOnOneAndAll(many97, limits);
    }
    for (long reps : {150L, 700L, 1500L}) {
        SCOPED_TRACE(reps);
        Limits limits;
        limits.reps = reps;
        ExpectSameOnOneAndAll(many, limits);
        ExpectSameOnOneAndAll(many97, limits);
    }
}

// The bound the budget holds for a facet list not yet ended is never below
// the estimate of the rep the list makes: lone triangles, fans, strips of
// quads, many colours, computed and given normals.
TEST(ThreadedImport, FacetRepBytesBoundHoldsTheRep) {
    const float points[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0.3f, 2, 0, 0, 2, 1, 0.5f};
    const float normals[] = {0, 0, 1, 0, 1, 0};
    const int quads[][4] = {{0, 1, 2, 3}, {1, 4, 5, 2}};
    const int triangle[] = {0, 4, 5};
    const int given[] = {0, 1, 0, 1};
    for (int shape = 0; shape < 4; ++shape) {
        SCOPED_TRACE(shape);
        ZylVisMapping mapping;
        mapping.StartFacetList(shape % 2 ? 2 : 1);
        mapping.SetPointList(6, points, 1);
        if (shape == 3) mapping.SetNormalList(2, normals, 1);
        for (int k = 0; k < 40; ++k) {
            const ZylRGBA colour{static_cast<unsigned char>(shape >= 2 ? k * 6 : 9), 0, 0, 255};
            if (shape == 1)
                mapping.AddPolygon(colour, 3, triangle, nullptr, 1);
            else
                mapping.AddPolygon(colour, 4, quads[k % 2], shape == 3 ? given : nullptr, 1);
        }
        const ZylVisMapping::FacetListSize size = mapping.GetFacetListSize();
        EXPECT_EQ(40, size.polygons);
        ZylSurfacicRep *rep = mapping.EndFacetList(2);
        ASSERT_NE(nullptr, rep);
        EXPECT_LE(QvRepBudget::EstimatedBytes(*rep),
                  QvRepBudget::FacetRepBytesBound(size.polygons, size.triangles));
        rep->Release();
    }
}

// Posted jobs all run, in the order posted on one thread (at once) and
// beside the owner on several, also while the owner runs tasks of its own.
TEST(ThreadedImport, PoolRunsPostedJobsBesideItsRuns) {
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        QvThreadPool pool(threads);
        std::vector<std::atomic<int>> runs(300);
        std::atomic<int> started{0};
        for (std::size_t i = 0; i < runs.size(); ++i) {
            pool.Post([&runs, &started, i] {
                ++runs[i];
                ++started;
            });
            if (threads == 1) {
                EXPECT_EQ(static_cast<int>(i) + 1, started.load());
            }
            if (i % 100 == 50) {
                std::atomic<long> sum{0};
                pool.Run(64, [&sum](std::size_t k) { sum += static_cast<long>(k); });
                EXPECT_EQ(2016, sum.load());
            }
        }
        while (pool.RunQueuedJob()) {}
        while (started.load() < static_cast<int>(runs.size())) std::this_thread::yield();
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(1, runs[i].load()) << i;
    }
}

// Every task runs once, on as many threads as asked, run after run; a task's
// exception reaches the caller and leaves the pool usable.
TEST(ThreadedImport, PoolRunsEveryTaskOnceAndPassesFailuresOn) {
    for (unsigned threads : {1u, 2u, 5u, 0u}) {
        SCOPED_TRACE(threads);
        QvThreadPool pool(threads);
        EXPECT_GE(pool.Threads(), 1u);
        for (std::size_t count : {0u, 1u, 3u, 1000u}) {
            std::vector<std::atomic<int>> runs(count);
            pool.Run(count, [&runs](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(1, runs[i].load()) << i;
        }
        EXPECT_THROW(pool.Run(50,
                              [](std::size_t i) {
                                  if (i == 17) throw std::runtime_error("task 17");
                              }),
                     std::runtime_error);
        std::atomic<long> sum{0};
        pool.Run(100, [&sum](std::size_t i) { sum += static_cast<long>(i); });
        EXPECT_EQ(4950, sum.load());
    }
}
