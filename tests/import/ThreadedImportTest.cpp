// The import on every core gives the scene of the import on one: the .glb
// and .wrl files converted from it are the same bytes (the .wrl's DEF names,
// taken from addresses, renamed in order of appearance), for the corpus and
// for a large creased grid whose facet list is ended on several threads.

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
#include <vector>

#include "ImportTestSupport.h"
#include "QvThreadPool.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylUnicodeString.h"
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
};

Converted ImportAndConvert(const std::string &path, unsigned threads, const std::string &out) {
    ZylVrmlImportOptions options = ZylVrmlImportOptionsFromSettings();
    options.followInlines = true;
    options.lenient = true;
    options.texturesByContent = true;
    options.threads = threads;
    ZylVrmlImportResult result = ZylImportVrml(path, options);
    Converted converted;
    if (result.status != ZylVrmlImportStatus::Imported) return converted;
    converted.imported = true;
    ZylRep *reps[] = {result.Root()};
    EXPECT_EQ(0, ZylSaveGltf(reps, 1, ZylUnicodeString((out + ".glb").c_str()), 1));
    EXPECT_EQ(0, ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString((out + ".wrl").c_str()), 0));
    converted.glb = ReadFile(out + ".glb");
    converted.wrl = WithNamesInOrder(ReadFile(out + ".wrl"));
    return converted;
}

void ExpectSameOnOneAndAll(const std::string &path) {
    SCOPED_TRACE(path);
    const std::string out = ScratchPath("_threads");
    const Converted one = ImportAndConvert(path, 1, out + "_one");
    const Converted all = ImportAndConvert(path, 0, out + "_all");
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

}  // namespace

TEST(ThreadedImport, CorpusConvertsToTheSameBytes) {
    const std::vector<std::string> files = CorpusFiles(ZYL_CORPUS_DIR, 0);
    ASSERT_FALSE(files.empty()) << "no corpus under " << ZYL_CORPUS_DIR;
    for (const std::string &file : files) ExpectSameOnOneAndAll(file);
    // The VRML97 corpus's large files (the small ones end on one thread).
    for (const std::string &file : CorpusFiles(ZYL_CORPUS97_DIR, 1 << 20))
        ExpectSameOnOneAndAll(file);
}

TEST(ThreadedImport, LargeCreasedGridConvertsToTheSameBytes) {
    ExpectSameOnOneAndAll(VrmlScratchFile(CreasedGrid(200), "_creased"));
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
