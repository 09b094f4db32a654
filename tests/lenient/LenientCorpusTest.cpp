// The real files of the shared corpus: every file the strict reader refuses
// imports leniently, and what it draws, written back as VRML 1.0, reads in
// Coin as the same triangles, segments and points. Every file the strict
// reader accepts imports leniently exactly as strictly.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "CoinReadBack.h"
#include "MessageCapture.h"
#include "QvRead.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSceneSummary.h"
#include "ZylUnicodeString.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"

namespace {

namespace fs = std::filesystem;

// Returns no files when the corpus directory is missing, which makes both tests skip instead of
// fail.
std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    if (!fs::is_directory(ZYL_CORPUS_DIR)) return files;
    for (const auto &entry : fs::recursive_directory_iterator(ZYL_CORPUS_DIR)) {
        const std::string name = entry.path().filename().string();
        // path::extension() yields only ".gz" for "a.wrl.gz", so the double ending is compared by
        // hand on the last seven characters.
        const bool gzipped = name.size() > 7 && name.substr(name.size() - 7) == ".wrl.gz";
        if (entry.is_regular_file() && (entry.path().extension() == ".wrl" || gzipped))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting keeps the printed report, and the numbers
    // given to the written files, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Splits the corpus between the two tests: each one skips the files that belong to the other.
bool StrictlyAccepted(const fs::path &file) {
    MessageCapture quiet;
    return QvReadFile(file.c_str()).complete;
}

ZylVrmlImportResult Import(const fs::path &file, bool lenient) {
    ZylVrmlImportOptions options;
    // Both modes share these options, so a difference between two imports of a file can come only
    // from the lenient flag.
    options.unitScale = 1;
    options.followInlines = true;
    options.lenient = lenient;
    return ZylImportVrml(file.string(), options);
}

long LenientWarnings(const ZylVrmlImportResult &result) {
    long count = 0;
    // rfind with position 0 matches only at the start of the text, and each comparison adds 0 or 1
    // to the count.
    for (const ZylVrmlMessage &message : result.messages)
        count += message.text.rfind("VRML lenient warning: ", 0) == 0;
    return count;
}

// Joins the counts in key order, for example "Fog 2, Material.reflSpecular 1".
std::string Described(const std::map<std::string, long> &skipped) {
    std::string text;
    for (const auto &each : skipped)
        text += (text.empty() ? "" : ", ") + each.first + " " + std::to_string(each.second);
    return text;
}

TEST(LenientCorpus, EveryFileTheStrictReaderRefusesImportsLeniently) {
    const std::vector<fs::path> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus";
    MessageCapture quiet;
    int refused = 0, index = 0;
    for (const fs::path &file : files) {
        if (StrictlyAccepted(file)) continue;
        ++refused;
        SCOPED_TRACE(file.string());
        ZylVrmlImportResult result = Import(file, true);
        // A refused file must import before anything else is worth checking, so a failure ends the
        // test and prints the reason.
        ASSERT_EQ(ZylVrmlImportStatus::Imported, result.status) << result.reason;
        EXPECT_GT(LenientWarnings(result), 0);
        EXPECT_FALSE(result.skipped.empty());
        std::cout << fs::relative(file, ZYL_CORPUS_DIR).string() << ": skipped "
                  << Described(result.skipped) << "\n";

        // TakeRoot hands the root over to the test, which has to release it itself.
        Zyl3DBagRep *root = result.TakeRoot();
        ZylSceneSummary drawn;
        ASSERT_TRUE(ZylSummarizeScene(root, drawn));
        const std::string written = ScratchPath("_" + std::to_string(index++) + ".wrl");
        ZylRep *reps[] = {root};
        const int failed = ZylSaveVrml(reps, 1, nullptr, ZylUnicodeString(written.c_str()), 0);
        // Released before the result of the save is asserted, because a failing ASSERT returns
        // from the test at once.
        root->Release();
        ASSERT_EQ(0, failed);
        const CoinReadBack coin = ReadBackWithCoin(written);
        EXPECT_TRUE(coin.read);
        // The streamed operand is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(coin.messages.empty()) << coin.messages.front();
        EXPECT_EQ(drawn.triangles, coin.triangles);
        EXPECT_EQ(drawn.lineReps, coin.segments);
        EXPECT_EQ(drawn.pointReps, coin.points);
    }
    // Without this the test would pass on a corpus in which the strict reader refuses nothing.
    EXPECT_GT(refused, 0);
}

TEST(LenientCorpus, FilesTheStrictReaderAcceptsImportTheSameLeniently) {
    const std::vector<fs::path> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus";
    MessageCapture quiet;
    int accepted = 0;
    for (const fs::path &file : files) {
        if (!StrictlyAccepted(file)) continue;
        ++accepted;
        SCOPED_TRACE(file.string());
        ZylVrmlImportResult strict = Import(file, false);
        ZylVrmlImportResult lenient = Import(file, true);
        // The status need not be Imported: a file can read completely and still fail to import, as
        // long as both modes agree.
        ASSERT_EQ(strict.status, lenient.status);
        EXPECT_EQ(0, LenientWarnings(lenient));
        EXPECT_EQ(strict.skipped, lenient.skipped);
        // Equal sizes are asserted first, as the loop below indexes both lists with one counter.
        ASSERT_EQ(strict.messages.size(), lenient.messages.size());
        for (size_t i = 0; i < strict.messages.size(); ++i)
            EXPECT_EQ(strict.messages[i].text, lenient.messages[i].text);
        // Without a scene there is nothing to summarise; the status and messages have already been
        // compared.
        if (!strict.Root()) continue;
        ZylSceneSummary a, b;
        ASSERT_TRUE(ZylSummarizeScene(strict.Root(), a));
        ASSERT_TRUE(ZylSummarizeScene(lenient.Root(), b));
        EXPECT_EQ(a.triangles, b.triangles);
        // Compared exactly, with no tolerance: both modes must reach identical figures for the
        // same content.
        EXPECT_EQ(a.area, b.area);
        EXPECT_EQ(a.lineReps, b.lineReps);
        EXPECT_EQ(a.pointReps, b.pointReps);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(a.bbox[i], b.bbox[i]);
    }
    EXPECT_GT(accepted, 0);
}

}  // namespace
