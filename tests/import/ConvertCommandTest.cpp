// zylvrml convert, run as a user runs it: what it writes imports to the same
// scene, and each failure has its exit status and message.

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <regex>
#include <string>

#include "ImportTestSupport.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"

namespace {

// The geometry of a file's info line: its name and the counts of surfacic
// reps and bags left out (the export writes one face set per face, each in
// separators of its own).
std::string InfoFigures(const std::string &path, const std::string &environment) {
    const std::string line = RunTool("info '" + path + "'", environment).out;
    static const std::regex structure("^[^:]*:|[0-9]+ surfacic reps|, [0-9]+ bags");
    return std::regex_replace(line, structure, "");
}

TEST(ConvertCommand, WritesWhatImportsAsTheSameScene) {
    const std::string in = VrmlScratchFile(
        "Separator { Translation { translation 1 2 3 } Cube { } Sphere { radius 0.5 } "
        "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } "
        "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] } IndexedLineSet { coordIndex [ 0, 2 ] } "
        "PointSet { numPoints 2 } }");
    // With the default units the import's scale of 1000 and the export's 0.001
    // cancel; with "mm" neither scales.
    for (const char *environment : {"env -u ZylVrmlUnit", "env ZylVrmlUnit=mm"}) {
        SCOPED_TRACE(environment);
        const std::string out = ScratchPath("_out.wrl");
        const CommandRun run = RunTool("convert '" + in + "' '" + out + "'", environment);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ("", run.out);
        const std::string figures = InfoFigures(in, environment);
        EXPECT_NE(std::string::npos, figures.find("(14 triangles")) << figures;
        EXPECT_EQ(figures, InfoFigures(out, environment));
    }
}

// Parts used again at every level are written once each (DEF/USE), so the
// file stays the size of the shared scene; what it draws is the scene read.
TEST(ConvertCommand, SharedPartsStaySharedInTheVrmlWritten) {
    const std::string out = ScratchPath("_shared.wrl");
    const std::string five = VrmlScratchFile(TripleUseLevels(5), "_5");
    ASSERT_EQ(0, RunTool("convert '" + five + "' '" + out + "'").status);
    const std::string figures = InfoFigures(five, "");
    EXPECT_NE(std::string::npos, figures.find("(4368 triangles")) << figures;
    EXPECT_EQ(figures, InfoFigures(out, ""));
    for (int levels : {20, 60}) {
        SCOPED_TRACE(levels);
        const std::string in = VrmlScratchFile(TripleUseLevels(levels), std::to_string(levels));
        ASSERT_EQ(0, RunTool("convert '" + in + "' '" + out + "'").status);
        // About 400 bytes per level, and the cube's faces.
        EXPECT_LT(std::filesystem::file_size(out), 1000u * levels + 8000u);
        ImportedScene again(ReadFile(out).substr(std::string("#VRML V1.0 ascii").size()),
                            "_again" + std::to_string(levels));
        ASSERT_NE(nullptr, again.root());
        EXPECT_LE(DistinctReps(again.root(), "ZylRep"), 20 * levels + 50);
    }
}

TEST(ConvertCommand, GzipInputImportsAsThePlainFile) {
    const std::string body = "Separator { Coordinate3 { point [ 0 0 0, 2 0 0, 2 1 0, 0 1 0 ] } "
                             "IndexedFaceSet { coordIndex [ 0, 1, 2, 3 ] } PointSet { } }";
    const std::string plain = VrmlScratchFile(body);
    const std::string packed = ScratchPath(".wrl.gz");
    gzFile file = gzopen(packed.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    const std::string text = ReadFile(plain);
    gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
    ASSERT_EQ(Z_OK, gzclose(file));

    const std::string out = ScratchPath("_from_gzip.wrl");
    EXPECT_EQ(0, RunTool("convert '" + packed + "' '" + out + "'").status);
    const std::string figures = InfoFigures(plain, "");
    EXPECT_NE(std::string::npos, figures.find("(2 triangles, area 2)")) << figures;
    EXPECT_EQ(figures, InfoFigures(packed, ""));
    EXPECT_EQ(figures, InfoFigures(out, ""));
}

TEST(ConvertCommand, FailuresSayWhy) {
    const std::string good = VrmlScratchFile("Cube { }", "_good");
    const std::string bad = ScratchPath("_bad.wrl");
    {
        FILE *file = fopen(bad.c_str(), "w");
        ASSERT_NE(nullptr, file);
        fputs("#VRML V1.0 ascii\nCube {\n", file);
        fclose(file);
    }
    const std::string missing = ScratchPath("_missing.wrl");
    const std::string err = ScratchPath("_err.txt");
    const struct {
        std::string arguments;
        int status;
        std::string message;
    } cases[] = {
        {"convert '" + missing + "' out.wrl", 1, "zylvrml convert: cannot open " + missing},
        {"convert '" + bad + "' out.wrl", 1, "zylvrml convert: " + bad + " could not be imported"},
        {"convert '" + good + "' /no/such/folder/out.wrl", 1,
         "zylvrml convert: /no/such/folder/out.wrl could not be written as VRML 1.0"},
        {"convert '" + good + "'", 2, "zylvrml convert: give an input and an output file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = RunTool(c.arguments, "", err);
        EXPECT_EQ(c.status, run.status);
        EXPECT_NE(std::string::npos, ReadFile(err).find(c.message)) << ReadFile(err);
    }
}

// Past the file size limit the command fails as for any write error: no new
// file appears (not even a temporary one) and an existing output is kept.
TEST(ConvertCommand, FileSizeLimitLeavesNoPartialOutput) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer's runtime cannot start a program under a 2 KiB file size "
                    "limit; the other builds run this test";
#endif
    const std::string dir = ScratchPath("_limited");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    const std::string in = ZYL_SOURCE_DIR "/examples/sample/sample.wrl";
    const std::string out = dir + "/out.wrl";
    const std::string err = ScratchPath("_err.txt");
    const std::string command = "convert '" + in + "' '" + out + "'";
    const std::string limited = "ulimit -f 2;";  // 2 KiB: the sample's text is larger
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing output" : "new output");
        if (existing) {
            ASSERT_EQ(0, RunTool(command).status);
            ASSERT_GT(std::filesystem::file_size(out), 2048u);
        }
        const std::string before = ReadFile(out);
        const CommandRun run = RunTool(command, limited, err);
        EXPECT_EQ(1, run.status);
        EXPECT_NE(std::string::npos, ReadFile(err).find("zylvrml convert: " + out +
                                                        " could not be written as VRML 1.0"))
            << ReadFile(err);
        EXPECT_EQ(before, ReadFile(out));
        size_t entries = 0;
        for (const auto &entry : std::filesystem::directory_iterator(dir)) {
            EXPECT_EQ("out.wrl", entry.path().filename().string());
            ++entries;
        }
        EXPECT_EQ(existing ? 1u : 0u, entries);
    }
}

// Under an address space limit, as a server runs the tool: a scene of shared
// parts converts in flat memory; a file whose conversion really grows past
// the memory ends with "out of memory" and exit status 1, never an abort,
// and leaves no output.
TEST(ConvertCommand, OutOfMemoryEndsWithAMessageAndNoOutput) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' runtimes reserve more address space than the limit allows";
#endif
    const std::string limited = "ulimit -v 1000000;";  // about 1 GB
    const std::string shared = VrmlScratchFile(TripleUseLevels(60), "_shared");
    const std::string growing = VrmlScratchFile(ExpandingLevels(60), "_growing");
    const std::string err = ScratchPath("_err.txt");
    for (const char *suffix : {".wrl", ".glb"}) {
        SCOPED_TRACE(suffix);
        const std::string out = ScratchPath(std::string("_limited") + suffix);
        std::filesystem::remove(out);
        const CommandRun run = RunTool("convert '" + growing + "' '" + out + "'", limited, err);
        EXPECT_EQ(1, run.status);
        EXPECT_NE(std::string::npos, ReadFile(err).find("could not be imported (out of memory)"))
            << ReadFile(err);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    const CommandRun info = RunTool("info '" + growing + "'", limited, err);
    EXPECT_EQ(1, info.status);
    EXPECT_EQ(growing + ": not imported (out of memory)\n", info.out);
    const std::string out = ScratchPath("_limited.wrl");
    EXPECT_EQ(0, RunTool("convert '" + shared + "' '" + out + "'", limited, err).status)
        << ReadFile(err);
}

}  // namespace
