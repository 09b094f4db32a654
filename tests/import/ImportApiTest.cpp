// The per-call import: its statuses and reasons, its messages with their
// files and lines, files served by the host's reader, options that differ
// per call, and what it records beside the reps.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>

#include "GzipBytes.h"
#include "ImportTestSupport.h"
#include "MessageCapture.h"
#include "ScratchPath.h"
#include "Zyl3DBagRep.h"
#include "ZylSceneSummary.h"
#include "ZylVrml.h"
#include "ZylVrmlImport.h"
#include "ZylVrmlImportSettings.h"

namespace {

using Status = ZylVrmlImportStatus;

std::string FileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string WriteBytes(const std::string &suffix, const std::string &bytes) {
    const std::string path = ScratchPath(suffix);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Imports with the given options, standard output and the sink captured.
struct Outcome {
    ZylVrmlImportResult result;
    std::string out, posted;
};
Outcome ImportCaptured(const std::string &path, const ZylVrmlImportOptions &options) {
    Outcome outcome;
    MessageCapture messages;
    const CapturedOutput output = Capture([&] { outcome.result = ZylImportVrml(path, options); });
    outcome.out = output.out;
    outcome.posted = messages.take();
    return outcome;
}

TEST(ImportApi, StatusAndReasonTellFailuresApart) {
    const std::string good = VrmlScratchFile("Separator { Cube { } }", "_good");
    const std::string syntax = VrmlScratchFile("Separator { Cube { width } ", "_syntax");
    const std::string header = WriteBytes("_header.wrl", "#X3D V3.0 utf8\nGroup { }\n");
    const std::string large = VrmlScratchFile(ExpandingLevels(8), "_large");
    const std::string folder = ScratchDirectory();
    ZylVrmlImportOptions small;
    small.repLimit = 5;
    // Memory that runs out while the file is read.
    ZylVrmlImportOptions exhausted;
    exhausted.readFile = [](const std::string &, std::string &, std::string &) -> bool {
        throw std::bad_alloc();
    };
    const struct {
        std::string path;
        ZylVrmlImportOptions options;
        Status status;
        std::string reason;
    } cases[] = {
        {good, {}, Status::Imported, ""},
        {"/nonexistent/none.wrl", {}, Status::CannotOpen, "cannot open: No such file or directory"},
        {folder, {}, Status::CannotOpen, "cannot open: Is a directory"},
        {header, {}, Status::NotVrml, "not a VRML file"},
        {syntax, {}, Status::ReadFailed, "read failed"},
        {large, small, Status::TooLarge, "scene too large: more than 5 reps"},
        {good, exhausted, Status::OutOfMemory, "out of memory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        Outcome outcome = ImportCaptured(c.path, c.options);
        EXPECT_EQ(c.status, outcome.result.status);
        EXPECT_EQ(c.reason, outcome.result.reason);
        EXPECT_EQ(c.status == Status::Imported, outcome.result.Root() != nullptr);
        // The format is named once the file has been read.
        const bool read = c.status == Status::Imported || c.status == Status::TooLarge;
        EXPECT_EQ(read ? "VRML 1.0" : "", outcome.result.format);
        // Nothing on standard output, whatever happened.
        EXPECT_EQ("", outcome.out);
        if (c.status == Status::TooLarge || c.status == Status::OutOfMemory) {
            EXPECT_EQ(c.reason + "\n", outcome.posted);
        }
    }
}

TEST(ImportApi, MessagesCarryTheirFileAndLine) {
    ScratchWorld world("api_messages");
    // The top file inlines a file that inlines a missing one at its line 3
    // and a broken one whose first parser error is at its line 2.
    const std::string top = world.write("top.wrl", "WWWInline { name \"part.wrl\" }");
    const std::string part =
        world.write("part.wrl", "Cube { }\nWWWInline { name \"missing.wrl\" }\n"
                                "WWWInline { name \"broken.wrl\" }");
    const std::string broken = world.path("broken.wrl");
    std::ofstream(broken) << "#VRML V1.0 ascii\nCube { width }\n";
    ZylVrmlImportOptions options;
    options.followInlines = true;
    Outcome outcome = ImportCaptured(top, options);
    ASSERT_EQ(Status::Imported, outcome.result.status);
    ASSERT_EQ(4u, outcome.result.messages.size()) << outcome.posted;
    const ZylVrmlMessage &missing = outcome.result.messages[0];
    EXPECT_EQ(ZylVrmlMessage::Kind::Warning, missing.kind);
    EXPECT_EQ(part, missing.file);
    EXPECT_EQ(3, missing.line);
    EXPECT_EQ(0u, missing.text.find("VRML inline warning: cannot read")) << missing.text;
    const ZylVrmlMessage &error = outcome.result.messages[1];
    EXPECT_EQ(ZylVrmlMessage::Kind::Error, error.kind);
    EXPECT_EQ(broken, error.file);
    EXPECT_EQ(2, error.line);
    const ZylVrmlMessage &refused = outcome.result.messages[3];
    EXPECT_EQ(part, refused.file);
    EXPECT_NE(std::string::npos, refused.text.find("is refused by the parser")) << refused.text;
    // The same texts went to the sink, in the same order.
    std::string joined;
    for (const ZylVrmlMessage &m : outcome.result.messages) joined += m.text;
    EXPECT_EQ(outcome.posted, joined);
    EXPECT_EQ(std::vector<std::string>{world.path("part.wrl")}, outcome.result.inlinedFiles);

    // A read error of the imported file itself.
    const std::string syntax = VrmlScratchFile("Separator {\nCube { width }\n}", "_line");
    Outcome failed = ImportCaptured(syntax, {});
    ASSERT_FALSE(failed.result.messages.empty());
    EXPECT_EQ(syntax, failed.result.messages[0].file);
    EXPECT_EQ(3, failed.result.messages[0].line);
}

// The reader serves every file: the imported one, an inlined one (gzip-
// compressed) and a texture; nothing is read from the file system.
TEST(ImportApi, ReaderServesTheFileItsInlinesAndItsTextures) {
    std::map<std::string, std::string> files;
    files["mem/top.wrl"] = "#VRML V1.0 ascii\nSeparator {\n"
                           "WWWInline { name \"parts/cone.wrl\" }\n"
                           "Texture2 { filename \"checker.jpg\" }\n"
                           "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0 ] }\n"
                           "IndexedFaceSet { coordIndex [ 0, 1, 2 ] }\n"
                           "Texture2 { filename \"absent.jpg\" }\n"
                           "IndexedFaceSet { coordIndex [ 0, 1, 2 ] } }\n";
    files["mem/parts/cone.wrl"] = GzipBytes("#VRML V1.0 ascii\nSeparator { Cone { } }\n");
    files["mem/checker.jpg"] =
        FileBytes(std::string(ZYL_SOURCE_DIR) + "/examples/sample/checker.jpg");
    std::vector<std::string> asked;
    ZylVrmlImportOptions options;
    options.followInlines = true;
    options.readFile = [&](const std::string &path, std::string &bytes, std::string &reason) {
        asked.push_back(path);
        const auto found = files.find(path);
        if (found == files.end()) {
            reason = "not served";
            return false;
        }
        bytes = found->second;
        return true;
    };
    Outcome outcome = ImportCaptured("mem/top.wrl", options);
    ASSERT_EQ(Status::Imported, outcome.result.status) << outcome.result.reason;
    ZylSceneSummary summary;
    ASSERT_TRUE(ZylSummarizeScene(outcome.result.Root(), summary));
    EXPECT_EQ(1, summary.cones);
    EXPECT_EQ(1, summary.texturedReps);
    EXPECT_EQ(std::vector<std::string>{"mem/parts/cone.wrl"}, outcome.result.inlinedFiles);
    ASSERT_EQ(2u, outcome.result.textures.size());
    EXPECT_EQ("mem/checker.jpg", outcome.result.textures[0].path);
    EXPECT_TRUE(outcome.result.textures[0].read);
    EXPECT_EQ("mem/absent.jpg", outcome.result.textures[1].path);
    EXPECT_FALSE(outcome.result.textures[1].read);
    EXPECT_EQ("not served", outcome.result.textures[1].reason);
    EXPECT_EQ("VRML texture warning: cannot use \"mem/absent.jpg\": not served\n"
              "\tTexture2 at line   7 of mem/top.wrl\n",
              outcome.posted);
    ASSERT_EQ(1u, outcome.result.messages.size());
    EXPECT_EQ(7, outcome.result.messages[0].line);
    // Texture names as written first, then beside the file naming them.
    const std::vector<std::string> expected = {"mem/top.wrl", "mem/parts/cone.wrl",
                                               "checker.jpg", "mem/checker.jpg",
                                               "absent.jpg",  "mem/absent.jpg"};
    EXPECT_EQ(expected, asked);

    // A file the reader does not serve cannot be opened, with its reason.
    Outcome missing = ImportCaptured("mem/none.wrl", options);
    EXPECT_EQ(Status::CannotOpen, missing.result.status);
    EXPECT_EQ("cannot open: not served", missing.result.reason);
}

// Each call takes its own options; the process-wide settings stay as they were.
TEST(ImportApi, OptionsDifferPerCallAndLeaveTheSettingsAlone) {
    const long limit = ZylGetVrmlImportRepLimit();
    const int unit = ZylGetVrmlImportUnit();
    const std::string path = VrmlScratchFile(ExpandingLevels(6), "_options");
    ZylVrmlImportOptions metres, small;
    metres.unitScale = 1000;
    small.unitScale = 10;
    small.repLimit = 50;
    ZylVrmlImportResult wide = ZylImportVrml(path, metres);
    ASSERT_EQ(Status::Imported, wide.status);
    ASSERT_NE(nullptr, wide.Root()->GetMatrix());
    EXPECT_FLOAT_EQ(1000, wide.Root()->GetMatrix()->GetCoefficients()[0]);
    Outcome refused = ImportCaptured(path, small);
    EXPECT_EQ(Status::TooLarge, refused.result.status);
    small.repLimit = 100000;
    ZylVrmlImportResult tens = ZylImportVrml(path, small);
    ASSERT_EQ(Status::Imported, tens.status);
    EXPECT_FLOAT_EQ(10, tens.Root()->GetMatrix()->GetCoefficients()[0]);
    EXPECT_EQ(limit, ZylGetVrmlImportRepLimit());
    EXPECT_EQ(unit, ZylGetVrmlImportUnit());

    // The settings reach the import through ZylVrmlImportOptionsFromSettings.
    ScopedRepLimit scoped(7);
    ScopedImportUnit tenfold(1);
    ScopedEnvironment millimetres("ZylVrmlUnit", nullptr);
    const ZylVrmlImportOptions fromSettings = ZylVrmlImportOptionsFromSettings();
    EXPECT_EQ(7, fromSettings.repLimit);
    EXPECT_FLOAT_EQ(10, fromSettings.unitScale);
}

// A missing texture file is recorded and warned about once, beside the
// imported file's path; the shapes stay untextured.
TEST(ImportApi, MissingTextureFileWarnsOnce) {
    const std::string path =
        VrmlScratchFile("Separator { Texture2 { filename \"nowhere.jpg\" } Cube { } Sphere { } "
                        "Texture2 { filename \"picture.png\" } Cone { } }",
                        "_texture");
    Outcome outcome = ImportCaptured(path, {});
    ASSERT_EQ(Status::Imported, outcome.result.status);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    ASSERT_EQ(2u, outcome.result.textures.size());
    EXPECT_EQ(folder + "/nowhere.jpg", outcome.result.textures[0].path);
    EXPECT_EQ("No such file or directory", outcome.result.textures[0].reason);
    EXPECT_EQ("picture.png", outcome.result.textures[1].path);
    EXPECT_FALSE(outcome.result.textures[1].read);
    EXPECT_EQ("VRML texture warning: cannot use \"" + folder +
                  "/nowhere.jpg\": No such file or directory\n\tTexture2 at line   2 of " + path +
                  "\nVRML texture warning: cannot use \"picture.png\": only JPEG files (names "
                  "ending in \"jpg\") are read\n\tTexture2 at line   2 of " +
                  path + "\n",
              outcome.posted);
}

// A face that crosses itself too often to be tessellated in bounded time (a
// star of 3,001 points, every edge crossing nearly every other) is drawn as
// a fan of its outline, with a warning that names it; the faces beside it
// import as ever.
TEST(ImportApi, FaceCrossingItselfTooOftenWarnsAndIsAFan) {
    const int n = 3001;
    std::string text = "Separator { Coordinate3 { point [ 5 5 0, 6 5 0, 6 6 0, 5 6 0";
    for (int k = 0; k < n; ++k) {
        const double angle = 2 * 3.14159265358979 * ((k * 1500L) % n) / n;
        text +=
            ", " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0";
    }
    text += " ] } IndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1";
    for (int k = 0; k < n; ++k) text += ", " + std::to_string(4 + k);
    text += ", -1 ] } }";
    const std::string path = VrmlScratchFile(text, "_star");
    const auto start = std::chrono::steady_clock::now();
    Outcome outcome = ImportCaptured(path, {});
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              10.0);
    ASSERT_EQ(Status::Imported, outcome.result.status) << outcome.result.reason;
    ZylSceneSummary summary;
    ASSERT_TRUE(ZylSummarizeScene(outcome.result.Root(), summary));
    EXPECT_EQ(2 + (n - 2), summary.triangles);
    EXPECT_EQ("VRML face warning: face 1 (3001 points) crosses itself too often to be "
              "tessellated; drawn as a fan of its outline\n\tIndexedFaceSet in " +
                  path + "\n",
              outcome.posted);
    ASSERT_EQ(1u, outcome.result.messages.size());
    EXPECT_EQ(path, outcome.result.messages[0].file);
}

}  // namespace
